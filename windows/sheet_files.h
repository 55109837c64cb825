// The files of 批量计算 as the window gives them to the batch: the sheet read
// with the system's calls (in order, and at offsets as a workbook needs),
// and the answer written to a new file beside the one the user named, which
// takes that one's place only once the answer is whole.
#pragma once

#include "lots/answer_sink.h"
#include "lots/input.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The system's text of the error `error` (GetLastError's), in the user's
// language, in UTF-8, without its final period or line break.
std::string SystemErrorText(DWORD error);

class SheetFile : public InputSource, public RandomAccessSource
{
public:
    // Opens `path` for reading, as others may read and write it meanwhile.
    // Throws ReadError.
    explicit SheetFile(const std::wstring& path);
    ~SheetFile() override;
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;

    std::size_t read(char* data, std::size_t size) override;
    RandomAccessSource* randomAccess() override { return this; }
    std::uint64_t size() override;
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override;

private:
    [[noreturn]] void fail(DWORD error) const;

    std::wstring m_path;
    HANDLE m_file;
    std::uint64_t m_position = 0; // of the next byte that read() gives
};

// The new file beside the answer's; removed unless it was put in place.
// Its failures throw std::runtime_error, the whole message in the
// messages' language, saying that the named file is left as it was.
class NewFileBeside
{
public:
    // Makes the new file (empty, closed) in the folder of `path`.
    explicit NewFileBeside(std::wstring path);
    ~NewFileBeside();
    NewFileBeside(const NewFileBeside&) = delete;
    NewFileBeside& operator=(const NewFileBeside&) = delete;

    const std::wstring& path() const { return m_newPath; }
    // The folder both are in, for a writer's own temporary files.
    std::wstring folder() const;
    // Puts the new file in the named one's place, replacing what is there.
    void install();
    [[noreturn]] void fail(DWORD error) const;

private:
    std::wstring m_path;
    std::wstring m_newPath;
    bool m_installed = false;
};

// The answer as CSV into a new file beside `path`, in blocks; finish()
// puts it in place.
class CsvAnswerFile : public AnswerSink
{
public:
    explicit CsvAnswerFile(const std::wstring& path);
    ~CsvAnswerFile() override;
    CsvAnswerFile(const CsvAnswerFile&) = delete;
    CsvAnswerFile& operator=(const CsvAnswerFile&) = delete;

    void write(std::string_view bytes) override;
    void flush() override { }
    void setEncoding(Encoding) override { }
    void finish() override;

private:
    void writeBuffered();

    NewFileBeside m_new;
    HANDLE m_file;
    std::string m_buffer;
};
