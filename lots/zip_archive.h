// The entries of a zip archive (a workbook's parts), read through minizip
// from a source that reads at any offset, each unpacked as a stream within a
// bound, so that a small archive that unpacks to gigabytes is refused.
#pragma once

#include "lots/input.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// An archive that cannot be read as a zip, or an entry that is damaged,
// missing or unpacks past its bound. what() is the entry's name, empty for
// the archive's directory.
class ZipError : public std::runtime_error
{
public:
    enum class Kind { Damaged, TooLarge };
    ZipError(Kind kind, const std::string& entry) : std::runtime_error(entry), m_kind(kind) { }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class ZipArchive
{
public:
    // Opens the archive in `source`, which outlives it. Throws ZipError, and
    // ReadError of the source.
    explicit ZipArchive(RandomAccessSource& source);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool has(const std::string& name);
    // Starts reading the entry `name` (which `has`), which may unpack to at
    // most `limit` bytes. Throws ZipError.
    void open(const std::string& name, std::uint64_t limit);
    // The next bytes of the open entry into `data`: how many, 0 at its end.
    // Throws ZipError, and ReadError of the source.
    std::size_t read(char* data, std::size_t size);

private:
    void close();
    [[noreturn]] void damaged();

    struct Io;
    std::unique_ptr<Io> m_io;
    void* m_zip = nullptr; // unzFile
    bool m_open = false;
    std::string m_entry;
    std::uint64_t m_limit = 0;
    std::uint64_t m_unpacked = 0;
};
