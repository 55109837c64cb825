// What the tests' TApplication reported: the errors that escaped an event.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& ApplicationErrors();
