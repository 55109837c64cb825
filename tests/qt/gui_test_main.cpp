// Runs GoogleTest inside the program's own application object, on the
// offscreen platform unless another one is set; the errors that escape an
// event are kept for the tests to read.
#include "qt/tapplication.h"
#include "tests/qt/application_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::vector<std::string>& ApplicationErrors()
{
    static std::vector<std::string> errors;
    return errors;
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(
        argv[0], [](const std::exception& error) { ApplicationErrors().push_back(error.what()); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
