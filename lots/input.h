// The bytes of an input (a file, a pipe, memory), read in blocks through a
// buffer of its own from a source that the caller gives.
#pragma once

#include "lots/utf16.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A read that failed; what() names the input and gives the reason.
class ReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An input whose bytes can be read at any offset (a file, memory): what a
// zip archive, whose directory is at its end, is read from.
class RandomAccessSource
{
public:
    virtual ~RandomAccessSource() = default;
    virtual std::uint64_t size() = 0;
    // Reads at most `size` bytes at `offset` into `data`; 0 past the end.
    // Throws ReadError.
    virtual std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) = 0;
};

// Where the bytes of an input come from.
class InputSource
{
public:
    virtual ~InputSource() = default;
    // Reads at most `size` bytes into `data`; 0 at the end. Throws ReadError.
    virtual std::size_t read(char* data, std::size_t size) = 0;
    // The same bytes at any offset, where the source can read them so (a
    // file, not a pipe); else null.
    virtual RandomAccessSource* randomAccess() { return nullptr; }
};

// Bytes of one input, read as they are needed, so that a pipe's data is used
// as soon as it arrives and memory does not grow with the input.
class Input
{
public:
    explicit Input(InputSource& source) : m_source(source) { }

    // The next byte without taking it, or -1 at the end. Throws ReadError.
    int peek()
    {
        return m_position < m_data.size() || readMore()
            ? static_cast<unsigned char>(m_data[m_position])
            : -1;
    }
    // Takes the next byte, or returns -1 at the end. Throws ReadError.
    int get()
    {
        const int byte = peek();
        if (byte >= 0)
            ++m_position;
        return byte;
    }
    // The byte `offset` bytes after the next one, without taking anything; -1
    // past the end. Throws ReadError.
    int peekAt(std::size_t offset);
    // The bytes read and not yet taken (peekAt reads more), valid until the
    // next call that reads.
    std::string_view buffered() const { return std::string_view(m_data).substr(m_position); }
    // Takes `count` bytes that peekAt has seen.
    void skip(std::size_t count) { m_position += count; }
    // Whether the bytes that come next are `prefix`; takes them when they are.
    bool skipPrefix(std::string_view prefix);
    // The source read at any offset, where it can be (see InputSource).
    RandomAccessSource* randomAccess() { return m_source.randomAccess(); }
    // From here on, the input is UTF-16 and its bytes are read as UTF-8.
    void decodeUtf16(bool bigEndian);
    // Runs `before` before each read of the source, which may wait for a pipe
    // or a terminal: what was answered so far goes out first.
    void setBeforeReading(std::function<void()> before) { m_beforeReading = std::move(before); }

private:
    // Reads at least one more byte after the last; false at the end.
    bool readMore();

    InputSource& m_source;
    std::string m_data; // bytes read and not yet dropped
    std::size_t m_position = 0; // of the next byte in m_data
    bool m_ended = false;
    std::unique_ptr<char[]> m_block; // what one read gives
    std::optional<Utf16Decoder> m_utf16;
    std::function<void()> m_beforeReading;
};
