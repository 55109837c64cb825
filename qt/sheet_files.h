// The files of 批量计算 as the window gives them to the batch: the sheet read
// through QFile (in order and at offsets, as a workbook needs), and the
// answer written through QSaveFile, which takes the named file's place only
// once it is committed.
#pragma once

#include "lots/answer_sink.h"
#include "lots/input.h"

#include <QFile>
#include <QSaveFile>

class SheetFile : public InputSource, public RandomAccessSource
{
public:
    // Opens `path`. Throws ReadError.
    explicit SheetFile(const QString& path);

    std::size_t read(char* data, std::size_t size) override;
    RandomAccessSource* randomAccess() override { return this; }
    std::uint64_t size() override { return std::uint64_t(m_file.size()); }
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override;

private:
    [[noreturn]] void fail() const;

    QFile m_file;
    std::uint64_t m_position = 0; // of the next byte that read() gives
};

// The answer as CSV. A write that fails throws std::runtime_error, its text
// the whole message.
class SavedAnswer : public AnswerSink
{
public:
    // Opens the new file that will take `path`'s place. Throws std::runtime_error.
    explicit SavedAnswer(const QString& path);

    void write(std::string_view bytes) override;
    void flush() override { }
    void setEncoding(Encoding) override { }
    // Puts the answer in place. Throws std::runtime_error.
    void finish() override;

private:
    [[noreturn]] void fail() const;

    QSaveFile m_file;
};
