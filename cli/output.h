// Standard output through a buffer whose every write is checked.
#pragma once

#include "lots/answer_sink.h"
#include "lots/encoding.h"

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
class Output : public AnswerSink
{
public:
    // Writes some of `size` bytes to `fd`: how many were taken, or -1 with errno set.
    using WriteSomeFunction = long (*)(int fd, const char* data, std::size_t size);

    // Closes `fd`: 0, or -1 with errno set.
    using CloseFunction = int (*)(int fd);

    // Writes with the system's WriteSome and closes with its CloseDescriptor,
    // or with these where a test stands in for the system.
    explicit Output(int fd);
    Output(int fd, WriteSomeFunction writeSome, CloseFunction closeDescriptor);
    // Appends to `memory` instead, for a caller that runs the program in-process.
    explicit Output(std::string& memory);

    void write(std::string_view bytes) override
    {
        if (m_buffer.size() - m_used >= bytes.size()) {
            std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
            m_used += bytes.size();
        } else {
            writeSlow(bytes);
        }
    }
    void writeRow(const AnsweredRow& row) override { write(row.line); }
    // Writes out what is buffered. Throws WriteError.
    void flush() override;
    // The encoding of the bytes written from here on, so that a console shows
    // them as text (what is buffered goes out first). Throws WriteError.
    void setEncoding(Encoding encoding) override;
    // Writes out what is buffered and closes the descriptor, whose close may
    // be the first to tell that the data is lost. Throws WriteError.
    void close();

private:
    void writeSlow(std::string_view bytes);
    void writeAll(const char* data, std::size_t size);

    int m_fd = -1;
    WriteSomeFunction m_writeSome = nullptr;
    CloseFunction m_close = nullptr;
    std::string* m_memory = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};
