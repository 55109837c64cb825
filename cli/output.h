// Standard output through a buffer whose every write is checked.
#pragma once

#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string_view>
#include <vector>

// A write that failed (a full disk, a closed stream, a broken pipe); what()
// gives the reason.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes to a descriptor with write(2) a buffer at a time. A failed write
// throws WriteError at once, so that nothing more is calculated for an output
// that is lost, also through the stream, whose exceptions are on.
class Output : private std::streambuf
{
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view bytes)
    {
        if (std::size_t(epptr() - pptr()) >= bytes.size()) {
            std::char_traits<char>::copy(pptr(), bytes.data(), bytes.size());
            pbump(int(bytes.size()));
        } else {
            writeSlow(bytes);
        }
    }
    // The same output as a stream, for text put together with <<.
    std::ostream& stream() { return m_stream; }
    // Writes out what is buffered. Throws WriteError.
    void flush();

private:
    int overflow(int byte) override;
    int sync() override;
    void writeSlow(std::string_view bytes);
    void writeAll(const char* data, std::size_t size);

    int m_fd;
    std::vector<char> m_buffer;
    std::ostream m_stream;
};
