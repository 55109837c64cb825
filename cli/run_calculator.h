// The whole of zhongbiaofei-calc, between its arguments and its streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs the command line `arguments` (without the program name), reading
// standard input from `inFd` and writing to `outFd`, and returns the exit
// status. A failed read or write is reported on `errors` and gives kIoErrorStatus.
int RunCalculator(const std::vector<std::string>& arguments, int inFd, int outFd,
                  std::ostream& errors);
