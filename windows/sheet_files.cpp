#include "windows/sheet_files.h"

#include "common/windows/wide_text.h"
#include "lots/messages.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Whole blocks go to the file: a write per row would be a call per row.
constexpr std::size_t kAnswerBlock = 1 << 16;

std::string shown(const std::wstring& path)
{
    return Utf8FromWide(path);
}

} // namespace

std::string SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.' ||
            message.back() == L'。'))
        message.pop_back();
    return Utf8FromWide(message);
}

SheetFile::SheetFile(const std::wstring& path)
    : m_path(path),
      m_file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
{
    if (m_file == INVALID_HANDLE_VALUE)
        fail(GetLastError());
}

SheetFile::~SheetFile()
{
    CloseHandle(m_file);
}

std::size_t SheetFile::read(char* data, std::size_t size)
{
    const std::size_t count = readAt(m_position, data, size);
    m_position += count;
    return count;
}

std::uint64_t SheetFile::size()
{
    LARGE_INTEGER size {};
    if (!GetFileSizeEx(m_file, &size))
        fail(GetLastError());
    return std::uint64_t(size.QuadPart);
}

std::size_t SheetFile::readAt(std::uint64_t offset, char* data, std::size_t size)
{
    OVERLAPPED at {};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD count = 0;
    const DWORD wanted = DWORD(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(m_file, data, wanted, &count, &at) && GetLastError() != ERROR_HANDLE_EOF)
        fail(GetLastError());
    return count;
}

void SheetFile::fail(DWORD error) const
{
    throw ReadError(Say(SheetMessage::CannotRead, {shown(m_path), SystemErrorText(error)}));
}

NewFileBeside::NewFileBeside(std::wstring path) : m_path(std::move(path))
{
    const std::wstring folder = this->folder();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = folder + L".zhongbiaofei-" +
            std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64() + attempt) + L".tmp";
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            m_newPath = name;
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            fail(GetLastError());
    }
    fail(ERROR_FILE_EXISTS);
}

NewFileBeside::~NewFileBeside()
{
    if (!m_installed && !m_newPath.empty())
        DeleteFileW(m_newPath.c_str());
}

std::wstring NewFileBeside::folder() const
{
    const std::size_t slash = m_path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring() : m_path.substr(0, slash + 1);
}

void NewFileBeside::install()
{
    if (!MoveFileExW(m_newPath.c_str(), m_path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(GetLastError());
    m_installed = true;
}

void NewFileBeside::fail(DWORD error) const
{
    throw std::runtime_error(
        Say(SheetMessage::CannotWriteFile, {shown(m_path), SystemErrorText(error)}));
}

CsvAnswerFile::CsvAnswerFile(const std::wstring& path)
    : m_new(path), m_file(CreateFileW(m_new.path().c_str(), GENERIC_WRITE, 0, nullptr,
                                      TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (m_file == INVALID_HANDLE_VALUE)
        m_new.fail(GetLastError());
    m_buffer.reserve(kAnswerBlock);
}

CsvAnswerFile::~CsvAnswerFile()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
}

void CsvAnswerFile::write(std::string_view bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kAnswerBlock)
        writeBuffered();
}

void CsvAnswerFile::writeBuffered()
{
    std::string_view rest = m_buffer;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(m_file, rest.data(), DWORD(std::min<std::size_t>(rest.size(), 1u << 30)),
                       &written, nullptr))
            m_new.fail(GetLastError());
        rest.remove_prefix(written);
    }
    m_buffer.clear();
}

void CsvAnswerFile::finish()
{
    writeBuffered();
    // A write that fails only at the end (a full disk, a network share).
    const bool flushed = FlushFileBuffers(m_file);
    DWORD error = flushed ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(m_file) && flushed)
        error = GetLastError();
    m_file = INVALID_HANDLE_VALUE;
    if (error != ERROR_SUCCESS)
        m_new.fail(error);
    m_new.install();
}
