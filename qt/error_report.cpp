/*
 * Keeps the current reporter in a function-local static, built on first use, so ReportError works
 * before SetErrorReporter is called.
 */
#include "qt/error_report.h"

#include <cstdio>

namespace {

ErrorReporter& reporter()
{
    static ErrorReporter report = [](const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    };
    return report;
}

} // namespace

void SetErrorReporter(ErrorReporter report)
{
    reporter() = std::move(report);
}

void ReportError(const std::exception& error)
{
    reporter()(error);
}
