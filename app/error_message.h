// The text of an error report.
#pragma once

#include <string>

// The message with a period appended unless it is empty or its last byte
// sorts at or before "." (so ".", "!", ")", "," and a space get none; a
// letter, a digit or a Chinese character get one).
std::string WithPeriod(std::string message);
