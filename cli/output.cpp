#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

Output::Output(int fd) : m_fd(fd), m_buffer(kBufferSize), m_stream(this)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    // A WriteError thrown inside the stream reaches the caller as it is.
    m_stream.exceptions(std::ios::badbit);
}

void Output::writeAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(m_fd, data, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw WriteError(std::strerror(errno));
        data += count;
        size -= std::size_t(count);
    }
}

void Output::flush()
{
    const std::size_t size = std::size_t(pptr() - pbase());
    // Emptied first: after a failure nothing is written twice.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    writeAll(m_buffer.data(), size);
}

void Output::writeSlow(std::string_view bytes)
{
    flush();
    if (bytes.size() >= m_buffer.size()) {
        writeAll(bytes.data(), bytes.size());
    } else {
        std::char_traits<char>::copy(pptr(), bytes.data(), bytes.size());
        pbump(int(bytes.size()));
    }
}

int Output::overflow(int byte)
{
    flush();
    if (byte != traits_type::eof()) {
        *pptr() = char(byte);
        pbump(1);
    }
    return traits_type::not_eof(byte);
}

int Output::sync()
{
    flush();
    return 0;
}
