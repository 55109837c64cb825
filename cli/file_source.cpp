/*
 * Serves the bytes of one open descriptor in two ways: in sequence through read, and at chosen
 * offsets through readAt for callers that got the object from randomAccess. Interrupted calls are
 * repeated, and other failures become a ReadError worded from errno. OpenInput supplies a
 * descriptor for a path, or throws OpenError.
 */
#include "cli/file_source.h"

#include "cli/messages.h"
#include "cli/system.h"
#include "lots/messages.h"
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
            fail();
    }
}

RandomAccessSource* FileSource::randomAccess()
{
    return RegularFileSize(m_fd) >= 0 ? this : nullptr;
}

std::uint64_t FileSource::size()
{
    const long long bytes = RegularFileSize(m_fd);
    // A negative size becomes 0, because the cast alone would turn -1 into the largest 64-bit
    // number.
    return bytes < 0 ? 0 : std::uint64_t(bytes);
}

std::size_t FileSource::readAt(std::uint64_t offset, char* data, std::size_t size)
{
    for (;;) {
        const long count = ReadAt(m_fd, offset, data, size);
        if (count >= 0)
            return std::size_t(count);
        if (errno != EINTR)
            fail();
    }
}

void FileSource::fail() const
{
    throw ReadError(Say(SheetMessage::CannotRead, {ShownText(m_name), SystemErrorText(errno)}));
}

int OpenInput(const std::string& path)
{
    const int fd = OpenForReading(path);
    if (fd < 0)
        throw OpenError(Say(SheetMessage::CannotRead, {ShownText(path), SystemErrorText(errno)}));
    return fd;
}
