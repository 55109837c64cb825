// How the program was asked, where it cannot be done: an option that is not
// valid, or one that the sheet refutes (a --column that names no cell of the
// header, a --unit against the header's unit). what() says which.
#pragma once

#include <stdexcept>

class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
