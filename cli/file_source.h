// A file or standard input, as the command line reads it: a descriptor read
// with the system's calls, its failures named in the user's language.
#pragma once

#include "lots/input.h"

#include <stdexcept>
#include <string>

// An open descriptor, read with read(2); `name` names it in error messages.
// An `owned` descriptor is closed with the source.
class FileSource : public InputSource, public RandomAccessSource
{
public:
    FileSource(int fd, std::string name, bool owned);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* data, std::size_t size) override;
    // A regular file is also read at offsets; a pipe or a terminal is not.
    RandomAccessSource* randomAccess() override;
    std::uint64_t size() override;
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override;

private:
    [[noreturn]] void fail() const;

    int m_fd;
    std::string m_name;
    bool m_owned;
};

// A file that cannot be opened; what() names it and gives the reason.
class OpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The descriptor of the file `path` opened for reading. Throws OpenError.
int OpenInput(const std::string& path);
