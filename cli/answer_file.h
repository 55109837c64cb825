// The file that --output names, written as a new file beside it and put in
// its place only once the answer is whole, so that a failure, a refused
// sheet or a stop leaves what was there.
#pragma once

#include <stdexcept>
#include <string>

// The answer's file cannot be made or put in place; what() says so whole,
// in the user's language.
class AnswerFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AnswerFile
{
public:
    // Makes the new file beside `path`. Throws AnswerFileError.
    explicit AnswerFile(std::string path);
    // Removes the new file unless it was put in place.
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    // The new file's descriptor, open for writing, for the caller to close.
    int takeDescriptor();
    const std::string& newPath() const { return m_newPath; }
    // The folder of the new file (for a writer's own temporary files).
    std::string folder() const;
    // Puts the new file in the place of the named one. Throws AnswerFileError.
    void install();

private:
    std::string m_path;
    std::string m_newPath;
    int m_fd = -1;
    bool m_installed = false;
};
