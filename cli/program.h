// The program's name and version, and its own messages.
#pragma once

#include <ostream>
#include <string_view>

inline constexpr std::string_view kProgramName = "zhongbiaofei-calc";
inline constexpr std::string_view kProgramVersion = ZHONGBIAOFEI_VERSION; // CMake's project version

// Writes one message of the program's own (not one of the window's) to
// standard error, after the program's name as the tools people know do.
inline void PrintDiagnostic(std::ostream& errors, std::string_view message)
{
    errors << kProgramName << ": " << message << "\n";
}
