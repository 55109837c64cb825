#include "cli/system.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <sys/stat.h>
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

long long RegularFileSize(int fd)
{
    struct stat status
    { };
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

long ReadAt(int fd, unsigned long long offset, char* data, std::size_t size)
{
    return pread(fd, data, size, off_t(offset));
}

int CreateBeside(const std::string& path, std::string& created)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = folder + ".zhongbiaofei-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        // As a file the user saves: mkostemp makes it for its owner alone.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        created = name;
    }
    return fd;
}

int MoveIntoPlace(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str());
}

int RemoveFile(const std::string& path)
{
    return unlink(path.c_str());
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first
    { };
    struct stat second
    { };
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
        first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

namespace {

// `text` in the character set `codeset`, in UTF-8; as it is where it cannot be
// converted.
std::string utf8From(const std::string& text, const char* codeset)
{
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string input = text;
    std::string output(text.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == std::size_t(-1))
        return text;
    output.resize(output.size() - outLeft);
    return output;
}

} // namespace

std::string SystemErrorText(int error)
{
    // The text of the messages' locale in that locale's own character set: with
    // the character type of "C" the C library writes Chinese as question marks.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    const locale_t user = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, messages ? messages : "",
                                    static_cast<locale_t>(nullptr));
    if (!user)
        return std::strerror(error);
    const std::string text = strerror_l(error, user);
    const std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return codeset == "UTF-8" ? text : utf8From(text, codeset.c_str());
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
