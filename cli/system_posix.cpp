#include "cli/system.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string_view>
#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

// A standard descriptor that was closed is taken by /dev/null opened the
// other way round, so that a file opened later cannot take its number, and
// reading it or writing it still fails (with EBADF) as the closed one did.
void PrepareStandardStreams()
{
    // The system's own error texts (strerror) in the user's language.
    std::setlocale(LC_MESSAGES, "");
    for (const int fd : {kStandardInput, kStandardOutput, kStandardError}) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int held = open("/dev/null", fd == kStandardInput ? O_WRONLY : O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

int OpenForReading(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int CloseDescriptor(int fd)
{
    return close(fd);
}

long ReadSome(int fd, char* data, std::size_t size)
{
    return long(read(fd, data, size));
}

long WriteSome(int fd, const char* data, std::size_t size)
{
    return long(write(fd, data, size));
}

// A terminal shows the bytes as they come: its own encoding is the user's.
void SetStandardOutputEncoding(Encoding) { }

std::ostream& StandardError()
{
    return std::cerr;
}

bool UserReadsChinese()
{
    // The messages' locale as the C library chooses it: the first that is set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return std::string_view(value).starts_with("zh");
    }
    return false;
}
