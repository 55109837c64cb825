#include "cli/file_source.h"

#include "cli/messages.h"
#include "cli/system.h"
#include "lots/shown_text.h"

#include <cerrno>

FileSource::FileSource(int fd, std::string name, bool owned)
    : m_fd(fd), m_name(std::move(name)), m_owned(owned)
{ }

FileSource::~FileSource()
{
    if (m_owned)
        CloseDescriptor(m_fd);
}

std::size_t FileSource::read(char* data, std::size_t size)
{
    for (;;) {
        const long count = ReadSome(m_fd, data, size);
        if (count >= 0)
            return std::size_t(count);
        if (errno != EINTR)
            throw ReadError(Say(Message::CannotRead, {ShownText(m_name), SystemErrorText(errno)}));
    }
}

int OpenInput(const std::string& path)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        throw OpenError(Say(Message::CannotRead, {ShownText(path), SystemErrorText(errno)}));
    return fd;
}
