#include "cli/answer_file.h"

#include "cli/messages.h"
#include "cli/system.h"
#include "lots/messages.h"
#include "lots/shown_text.h"

#include <cerrno>
#include <utility>

namespace {

[[noreturn]] void fail(const std::string& path)
{
    throw AnswerFileError(
        Say(SheetMessage::CannotWriteFile, {ShownText(path), SystemErrorText(errno)}));
}

} // namespace

AnswerFile::AnswerFile(std::string path) : m_path(std::move(path))
{
    m_fd = CreateBeside(m_path, m_newPath);
    if (m_fd < 0)
        fail(m_path);
}

AnswerFile::~AnswerFile()
{
    if (m_fd >= 0)
        CloseDescriptor(m_fd);
    if (!m_installed)
        RemoveFile(m_newPath);
}

int AnswerFile::takeDescriptor()
{
    return std::exchange(m_fd, -1);
}

std::string AnswerFile::folder() const
{
    const std::size_t slash = m_newPath.find_last_of("/\\");
    return slash == std::string::npos ? "." : m_newPath.substr(0, slash);
}

void AnswerFile::install()
{
    if (m_fd >= 0 && CloseDescriptor(std::exchange(m_fd, -1)) != 0)
        fail(m_path);
    if (MoveIntoPlace(m_newPath, m_path) != 0)
        fail(m_path);
    m_installed = true;
}
