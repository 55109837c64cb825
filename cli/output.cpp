#include "cli/output.h"

#include "cli/system.h"

#include <cerrno>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

Output::Output(int fd) : Output(fd, WriteSome, CloseDescriptor) { }

Output::Output(int fd, WriteSomeFunction writeSome, CloseFunction closeDescriptor)
    : m_fd(fd), m_writeSome(writeSome), m_close(closeDescriptor), m_buffer(kBufferSize)
{ }

// No buffer: every write goes straight to memory.
Output::Output(std::string& memory) : m_memory(&memory) { }

void Output::writeAll(const char* data, std::size_t size)
{
    if (m_memory) {
        m_memory->append(data, size);
        return;
    }
    while (size > 0) {
        const long count = m_writeSome(m_fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw WriteError(SystemErrorText(errno));
        data += count;
        size -= std::size_t(count);
    }
}

void Output::flush()
{
    const std::size_t size = m_used;
    // Emptied first: after a failure nothing is written twice.
    m_used = 0;
    writeAll(m_buffer.data(), size);
}

void Output::setEncoding(Encoding encoding)
{
    flush();
    if (!m_memory && m_fd == kStandardOutput)
        SetStandardOutputEncoding(encoding);
}

void Output::close()
{
    flush();
    if (m_memory || m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // A descriptor closed before the program started fails as one: nothing
    // was written to it, or the write has said so already.
    if (m_close(fd) != 0 && errno != EBADF)
        throw WriteError(SystemErrorText(errno));
}

void Output::writeSlow(std::string_view bytes)
{
    flush();
    if (bytes.size() >= m_buffer.size()) {
        writeAll(bytes.data(), bytes.size());
    } else {
        std::memcpy(m_buffer.data(), bytes.data(), bytes.size());
        m_used = bytes.size();
    }
}
