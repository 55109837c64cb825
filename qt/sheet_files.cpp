/*
 * Reads a sheet and writes an answer through Qt's file classes, turning a failed open, read, write
 * or commit into an exception that names the file and Qt's reason.
 */
#include "qt/sheet_files.h"

#include "lots/messages.h"

#include <QDir>

#include <stdexcept>

namespace {

std::string shownPath(const QFileDevice& file)
{
    return QDir::toNativeSeparators(file.fileName()).toStdString();
}

} // namespace

SheetFile::SheetFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        fail();
}

std::size_t SheetFile::read(char* data, std::size_t size)
{
    const std::size_t count = readAt(m_position, data, size);
    // Advances by the bytes received, not those asked for: 4096 asked at 0 with 100 given makes
    // the next read start at 100.
    m_position += count;
    return count;
}

std::size_t SheetFile::readAt(std::uint64_t offset, char* data, std::size_t size)
{
    if (!m_file.seek(qint64(offset)))
        fail();
    const qint64 count = m_file.read(data, qint64(size));
    if (count < 0)
        fail();
    return std::size_t(count);
}

void SheetFile::fail() const
{
    throw ReadError(
        Say(SheetMessage::CannotRead, {shownPath(m_file), m_file.errorString().toStdString()}));
}

SavedAnswer::SavedAnswer(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void SavedAnswer::write(std::string_view bytes)
{
    if (m_file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        fail();
}

void SavedAnswer::finish()
{
    // Without a commit, QSaveFile discards the written bytes when destroyed, and a file already at
    // the path stays as it was.
    if (!m_file.commit())
        fail();
}

void SavedAnswer::fail() const
{
    throw std::runtime_error(Say(SheetMessage::CannotWriteFile,
                                 {shownPath(m_file), m_file.errorString().toStdString()}));
}
