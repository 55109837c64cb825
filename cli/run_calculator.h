// The whole of zhongbiaofei-calc, between its arguments and its streams.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs the command line `arguments` (without the program name) and returns
// the exit status.
int RunCalculator(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& errors);
