#include "cli/input.h"

#include "cli/shown_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

Input::Input(int fd, std::string name, bool owned)
    : m_fd(fd), m_owned(owned), m_name(std::move(name)), m_buffer(kBufferSize)
{ }

Input::Input(Input&& other) noexcept
    : m_fd(other.m_fd), m_owned(std::exchange(other.m_owned, false)),
      m_name(std::move(other.m_name)), m_buffer(std::move(other.m_buffer)),
      m_position(other.m_position), m_end(other.m_end)
{ }

Input::~Input()
{
    if (m_owned)
        close(m_fd);
}

void Input::fail(int error) const
{
    throw ReadError("cannot read " + ShownText(m_name) + ": " + std::strerror(error));
}

bool Input::readMore()
{
    for (;;) {
        const ssize_t count = read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (count > 0) {
            m_end += std::size_t(count);
            return true;
        }
        if (count == 0)
            return false;
        if (errno != EINTR)
            fail(errno);
    }
}

bool Input::refill()
{
    m_position = m_end = 0;
    return readMore();
}

bool Input::skipPrefix(std::string_view prefix)
{
    if (m_end - m_position < prefix.size()) {
        // Move what is left to the front, then read until there is enough.
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, m_end - m_position);
        m_end -= m_position;
        m_position = 0;
        while (m_end < prefix.size() && readMore()) { }
    }
    if (std::string_view(m_buffer.data() + m_position, m_end - m_position)
            .substr(0, prefix.size()) != prefix)
        return false;
    m_position += prefix.size();
    return true;
}

bool Input::looksLikeUtf8()
{
    struct stat status;
    if (fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t start = lseek(m_fd, 0, SEEK_CUR);
        if (start >= 0) {
            Utf8Checker checker;
            checker.feed({m_buffer.data() + m_position, m_end - m_position});
            std::vector<char> block(kBufferSize);
            for (;;) {
                const ssize_t count = read(m_fd, block.data(), block.size());
                if (count < 0 && errno == EINTR)
                    continue;
                if (count < 0)
                    fail(errno);
                if (count == 0 || !checker.feed({block.data(), std::size_t(count)}))
                    break;
            }
            if (lseek(m_fd, start, SEEK_SET) < 0)
                fail(errno);
            return checker.valid() && checker.complete();
        }
    }
    // A pipe or a terminal: judge by one buffer's worth.
    std::memmove(m_buffer.data(), m_buffer.data() + m_position, m_end - m_position);
    m_end -= m_position;
    m_position = 0;
    bool more = true;
    while (m_end < m_buffer.size() && (more = readMore())) { }
    Utf8Checker checker;
    checker.feed({m_buffer.data(), m_end});
    // A character cut at the end of a full buffer goes on in the next one.
    return checker.valid() && (checker.complete() || more);
}

int OpenInput(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw OpenError("cannot read " + ShownText(path) + ": " + std::strerror(errno));
    return fd;
}
