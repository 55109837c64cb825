// Standard output through a buffer whose every write is checked.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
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
// that is lost.
class Output
{
public:
    explicit Output(int fd);
    // Appends to `memory` instead, for a caller that runs the program in-process.
    explicit Output(std::string& memory);

    void write(std::string_view bytes)
    {
        if (m_buffer.size() - m_used >= bytes.size()) {
            std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
            m_used += bytes.size();
        } else {
            writeSlow(bytes);
        }
    }
    // Writes out what is buffered. Throws WriteError.
    void flush();

private:
    void writeSlow(std::string_view bytes);
    void writeAll(const char* data, std::size_t size);

    int m_fd = -1;
    std::string* m_memory = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};
