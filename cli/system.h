// What the command line needs of its operating system, with one
// implementation per platform: system_posix.cpp and system_windows.cpp. Both
// give bytes in and out as they are, and failures as errno values.
#pragma once

#include "lots/encoding.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// The program's arguments in UTF-8, without its name.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Makes the standard streams carry bytes as they are, and keeps one that was
// closed failing as a closed one; the system's error texts follow the
// user's language where it has them.
void PrepareStandardStreams();

// The descriptor of the file `path` (UTF-8) opened for reading, or -1 with
// errno set.
int OpenForReading(const std::string& path);

// Closes a descriptor: 0, or -1 with errno set (a write that fails only at the
// close, as on a network file system or over a quota).
int CloseDescriptor(int fd);

// Reads at most `size` bytes: how many, 0 at the end, or -1 with errno set.
long ReadSome(int fd, char* data, std::size_t size);

// The size of the regular file open as `fd`, or -1 for another kind (a pipe,
// a terminal), which cannot be read at an offset.
long long RegularFileSize(int fd);

// Reads at most `size` bytes at `offset`, without moving the descriptor's
// position: how many, 0 past the end, or -1 with errno set.
long ReadAt(int fd, unsigned long long offset, char* data, std::size_t size);

// A new file beside `path` (in its folder, with a name of its own), opened
// for writing; its descriptor and its path in `created`, or -1 with errno set.
int CreateBeside(const std::string& path, std::string& created);

// Puts the file `from` in the place of `to`, replacing what is there at
// once: 0, or -1 with errno set.
int MoveIntoPlace(const std::string& from, const std::string& to);

// Removes the file `path`: 0, or -1 with errno set.
int RemoveFile(const std::string& path);

// Whether `a` and `b` name the same file (both exist and are one).
bool SameFile(const std::string& a, const std::string& b);

// Writes some of `data`, to a console as text it shows: how many bytes were
// taken, or -1 with errno set.
long WriteSome(int fd, const char* data, std::size_t size);

// The encoding of what goes to standard output from here on (UTF-8 until it
// is set): a console shows it as text, a file or a pipe takes the bytes.
void SetStandardOutputEncoding(Encoding encoding);

// Standard error, to a console as text it shows.
std::ostream& StandardError();

// The system's own text of the error number `error` (errno), in the user's
// language and in UTF-8, whatever the character type of the user's locale.
std::string SystemErrorText(int error);

// Whether the user's language is Chinese, for the help: on Linux the first of
// LC_ALL, LC_MESSAGES and LANG that is set starts with "zh", on Windows the
// user's display language is Chinese.
bool UserReadsChinese();
