// A file or standard input, read in blocks through a buffer of its own.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A read that failed; what() names the input and gives the reason.
class ReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Bytes of one input, read with read(2) as they are needed, so that a pipe's
// data is used as soon as it arrives and memory does not grow with the input.
class Input
{
public:
    // Reads the open descriptor `fd`; `name` names it in error messages.
    // An `owned` descriptor is closed with the Input.
    Input(int fd, std::string name, bool owned);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The next byte without taking it, or -1 at the end. Throws ReadError.
    int peek()
    {
        return m_position < m_end || refill() ? static_cast<unsigned char>(m_buffer[m_position])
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
    // Whether the bytes that come next are `prefix`, looking no further than
    // one buffer ahead; takes them when they are.
    bool skipPrefix(std::string_view prefix);

    // Whether what is left of the input is valid UTF-8, as far as can be told
    // without losing a byte: a regular file is checked to its end (then read
    // again from where it was), any other input by what fills one buffer.
    // Throws ReadError.
    bool looksLikeUtf8();

    const std::string& name() const { return m_name; }

private:
    bool refill();
    // Reads into the buffer after its last byte; false at the end.
    bool readMore();
    // One read(2) of at most `size` bytes, retried when interrupted; 0 at the end.
    std::size_t readInto(char* data, std::size_t size);
    // Moves the bytes not yet taken to the front of the buffer.
    void compact();
    [[noreturn]] void fail(int error) const;

    int m_fd;
    bool m_owned;
    std::string m_name;
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
};

// A file that cannot be opened; what() names it and gives the reason.
class OpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The descriptor of the file `path` opened for reading. Throws OpenError.
int OpenInput(const std::string& path);
