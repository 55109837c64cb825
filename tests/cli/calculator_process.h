// Runs the real zhongbiaofei-calc as a child process with the standard
// streams a test arranges.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <signal.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The C locale, for runs whose output must not depend on the user's.
inline const std::map<std::string, std::string> kCLocale {{"LC_ALL", "C"}};

// A folder of this test process's own in the temporary folder, made at its
// first use and removed, with what it holds, when the process ends: two runs
// of the suite on one machine never write over each other's files. Ends with
// a slash.
inline const std::string& TestFolder()
{
    struct Folder
    {
        std::string path;
        Folder()
        {
            std::string name = ::testing::TempDir() + "zhongbiaofei-test-XXXXXX";
            if (!mkdtemp(name.data()))
                throw std::runtime_error("cannot make a folder like " + name);
            path = name + "/";
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes `content` into a file `name` in the test's own folder; returns its path.
inline std::string WriteTestFile(const std::string& name, const std::string& content)
{
    const std::string path = TestFolder() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

struct Result
{
    int status = -1; // the exit status, or -1 when a signal ended the program
    std::string out;
    std::string err;
};

// How the child's standard streams are set up.
struct Streams
{
    std::string input; // written to standard input, then closed
    bool closeInput = false; // standard input closed instead
    std::string outputPath; // standard output opened on this file instead of a pipe
    bool closeOutput = false; // standard output closed instead
    bool closeOutputEarly = false; // the reading end of the output pipe closed at once
    bool ignoreSigpipe = false;
    // Set on top of this process's: the C locale, unless a test sets another.
    std::map<std::string, std::string> environment = kCLocale;
};

inline std::string ReadAll(int fd)
{
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(n));
    close(fd);
    return text;
}

// Starts the calculator with `arguments`; `in` and `out` receive this side of
// its standard input and output pipes (-1 where there is none).
inline pid_t StartCalculator(const std::vector<std::string>& arguments, const Streams& streams,
                             int& in, int& out, int& err)
{
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (streams.closeInput)
            close(0);
        else
            dup2(inPipe[0], 0);
        if (streams.closeOutput)
            close(1);
        else if (!streams.outputPath.empty())
            dup2(open(streams.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        else
            dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        for (const auto& [name, value] : streams.environment)
            setenv(name.c_str(), value.c_str(), 1);
        // An ignored signal stays ignored across exec.
        signal(SIGPIPE, streams.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        std::vector<char*> argv {const_cast<char*>(ZHONGBIAOFEI_CALC)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(ZHONGBIAOFEI_CALC, argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in = inPipe[1];
    out = outPipe[0];
    err = errPipe[0];
    if (streams.closeOutputEarly) {
        close(out);
        out = -1;
    }
    return pid;
}

inline int WaitForExit(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the calculator to its end.
inline Result RunCalculatorProcess(const std::vector<std::string>& arguments,
                                   const Streams& streams = {})
{
    int in, out, err;
    const pid_t pid = StartCalculator(arguments, streams, in, out, err);
    Result run;
    if (pid < 0)
        return run;
    // The input is written while the output is read, so that neither pipe fills up.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < streams.input.size()) {
            const ssize_t n = write(in, streams.input.data() + done, streams.input.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        close(in);
    });
    std::thread errorReader([&] { run.err = ReadAll(err); });
    if (out >= 0)
        run.out = ReadAll(out);
    writer.join();
    errorReader.join();
    run.status = WaitForExit(pid);
    return run;
}

// The test process itself must survive writing to a pipe the child closed.
struct IgnoreSigpipeInTests
{
    IgnoreSigpipeInTests() { signal(SIGPIPE, SIG_IGN); }
};
inline const IgnoreSigpipeInTests kIgnoreSigpipeInTests;

// Runs the calculator with `arguments`, `input` on its standard input and
// `environment` set on top of this process's.
inline Result RunCalculatorWith(const std::vector<std::string>& arguments,
                                const std::string& input = "",
                                const std::map<std::string, std::string>& environment = kCLocale)
{
    Streams streams;
    streams.input = input;
    streams.environment = environment;
    return RunCalculatorProcess(arguments, streams);
}
