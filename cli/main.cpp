#include "cli/program.h"
#include "cli/run_calculator.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <sysexits.h>
#include <unistd.h>

namespace {

// A standard descriptor that was closed is taken by /dev/null opened the
// other way round, so that a file opened later cannot take its number, and
// reading it or writing it still fails (with EBADF) as the closed one did.
void holdClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    holdClosedStandardDescriptors();
    try {
        return RunCalculator(std::vector<std::string>(argv + 1, argv + argc), STDIN_FILENO,
                             STDOUT_FILENO, std::cerr);
    } catch (const std::exception& error) {
        PrintDiagnostic(std::cerr, std::string("internal error: ") + error.what());
    } catch (...) {
        PrintDiagnostic(std::cerr, "internal error");
    }
    return EX_SOFTWARE;
}
