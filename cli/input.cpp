#include "cli/input.h"

#include "cli/shown_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

Input::Input(int fd, std::string name, bool owned)
    : m_fd(fd), m_owned(owned), m_name(std::move(name)), m_buffer(kBufferSize)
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

std::size_t Input::readInto(char* data, std::size_t size)
{
    for (;;) {
        const ssize_t count = read(m_fd, data, size);
        if (count >= 0)
            return std::size_t(count);
        if (errno != EINTR)
            fail(errno);
    }
}

bool Input::readMore()
{
    const std::size_t count = readInto(m_buffer.data() + m_end, m_buffer.size() - m_end);
    m_end += count;
    return count > 0;
}

void Input::compact()
{
    std::memmove(m_buffer.data(), m_buffer.data() + m_position, m_end - m_position);
    m_end -= m_position;
    m_position = 0;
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
        compact();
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
            for (std::size_t count; (count = readInto(block.data(), block.size())) > 0;) {
                if (!checker.feed({block.data(), count}))
                    break;
            }
            if (lseek(m_fd, start, SEEK_SET) < 0)
                fail(errno);
            return checker.valid() && checker.complete();
        }
    }
    // A pipe or a terminal: judge by one buffer's worth.
    compact();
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
