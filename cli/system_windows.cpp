#include "cli/system.h"

#include "cli/console_text.h"
#include "common/windows/same_file.h"
#include "common/windows/wide_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <set>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <windows.h>

#include <shellapi.h>

namespace {

// Whether a descriptor stands for a handle: a standard stream the program was
// started without has none, and fails as a closed descriptor does on Linux
// (the C runtime would say EINVAL).
bool hasHandle(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
        handle != reinterpret_cast<HANDLE>(-2);
}

// The console behind a descriptor, or nullptr when it is a file or a pipe.
HANDLE consoleOf(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The encoding of standard output's bytes.
Encoding gStandardOutputEncoding = Encoding::Utf8;

// Writes bytes of the encoding to a console as the UTF-16 it shows.
long writeToConsole(HANDLE console, Encoding encoding, ConsoleText& shown, const char* data,
                    std::size_t size)
{
    const std::wstring wide = WideFromUtf8(shown.take(encoding, std::string_view(data, size)));
    DWORD written = 0;
    if (!wide.empty() &&
        !WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written, nullptr)) {
        errno = EIO;
        return -1;
    }
    return long(size);
}

// Standard error through WriteSome.
class StandardErrorBuffer : public std::streambuf
{
protected:
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return 0;
        const char byte = char(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        std::streamsize done = 0;
        while (done < size) {
            const long count = WriteSome(kStandardError, data + done, std::size_t(size - done));
            if (count <= 0)
                return done;
            done += count;
        }
        return done;
    }
};

// Windows opens no folder as a file; as on Linux, a folder opens and then
// fails to be read, through a descriptor of NUL held for it.
std::set<int>& folders()
{
    static std::set<int> descriptors;
    return descriptors;
}

} // namespace

std::vector<std::string> ProgramArguments(int, char*[])
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void PrepareStandardStreams()
{
    for (const int fd : {kStandardInput, kStandardOutput, kStandardError})
        _setmode(fd, _O_BINARY);
}

int OpenForReading(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (fd >= 0 || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return fd;
    const int held = _wopen(L"NUL", _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (held >= 0)
        folders().insert(held);
    return held;
}

int CloseDescriptor(int fd)
{
    folders().erase(fd);
    return _close(fd);
}

long long RegularFileSize(int fd)
{
    struct _stati64 status
    { };
    if (folders().contains(fd) || _fstati64(fd, &status) != 0 || !(status.st_mode & _S_IFREG))
        return -1;
    return status.st_size;
}

long ReadAt(int fd, unsigned long long offset, char* data, std::size_t size)
{
    // Windows has no pread for descriptors: the read goes through the
    // handle at its offset, which moves the handle's position on a handle
    // opened for reads in order, so the descriptor's own is put back.
    const __int64 position = _lseeki64(fd, 0, SEEK_CUR);
    if (position < 0)
        return -1;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED at {};
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD read = 0;
    const DWORD wanted = DWORD(std::min<std::size_t>(size, INT_MAX));
    const bool done = ReadFile(file, data, wanted, &read, &at);
    const DWORD error = done ? ERROR_SUCCESS : GetLastError();
    if (_lseeki64(fd, position, SEEK_SET) < 0)
        return -1;
    if (done || error == ERROR_HANDLE_EOF)
        return done ? long(read) : 0;
    errno = EIO;
    return -1;
}

int CreateBeside(const std::string& path, std::string& created)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = folder + ".zhongbiaofei-" + std::to_string(GetCurrentProcessId()) +
            "-" + std::to_string(GetTickCount64() + attempt) + ".tmp";
        const int fd =
            _wopen(WideFromUtf8(name).c_str(),
                   _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                created = name;
            return fd;
        }
    }
    return -1;
}

int MoveIntoPlace(const std::string& from, const std::string& to)
{
    if (MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
}

int RemoveFile(const std::string& path)
{
    return _wunlink(WideFromUtf8(path).c_str());
}

bool SameFile(const std::string& a, const std::string& b)
{
    return SameFile(WideFromUtf8(a), WideFromUtf8(b));
}

long ReadSome(int fd, char* data, std::size_t size)
{
    if (folders().count(fd)) {
        errno = EISDIR;
        return -1;
    }
    const int count = _read(fd, data, unsigned(std::min<std::size_t>(size, INT_MAX)));
    // A handle that cannot be read (wine's for a closed standard input says
    // ERROR_INVALID_FUNCTION) fails as Linux's closed descriptor does.
    const DWORD error = GetLastError();
    if (count < 0 &&
        (!hasHandle(fd) || error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION))
        errno = EBADF;
    return count;
}

long WriteSome(int fd, const char* data, std::size_t size)
{
    static ConsoleText shown[3]; // per standard stream
    if (fd >= 0 && fd <= kStandardError) {
        if (const HANDLE console = consoleOf(fd)) {
            // Standard error carries the program's own messages, in UTF-8.
            const Encoding encoding =
                fd == kStandardOutput ? gStandardOutputEncoding : Encoding::Utf8;
            return writeToConsole(console, encoding, shown[fd], data, size);
        }
    }
    const int count = _write(fd, data, unsigned(std::min<std::size_t>(size, INT_MAX)));
    // A pipe whose reader has gone: the C runtime says EINVAL, POSIX EPIPE.
    const DWORD error = GetLastError();
    if (count < 0 &&
        (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED))
        errno = EPIPE;
    else if (count < 0 && !hasHandle(fd))
        errno = EBADF;
    return count;
}

void SetStandardOutputEncoding(Encoding encoding)
{
    gStandardOutputEncoding = encoding;
}

std::ostream& StandardError()
{
    static StandardErrorBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

// The C runtime's texts, which are English.
std::string SystemErrorText(int error)
{
    return std::strerror(error);
}

bool UserReadsChinese()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
}
