/*
 * Runs the calculator on the process's own streams, which must be prepared before anything uses
 * them, and turns an exception that escapes it into a diagnostic and kSoftwareStatus.
 */
#include "cli/exit_status.h"
#include "cli/program.h"
#include "cli/run_calculator.h"
#include "cli/system.h"

#include <exception>

int main(int argc, char* argv[])
{
    PrepareStandardStreams();
    std::ostream& errors = StandardError();
    try {
        return RunCalculator(ProgramArguments(argc, argv), kStandardInput, kStandardOutput, errors);
    } catch (const std::exception& error) {
        PrintDiagnostic(errors, std::string("internal error: ") + error.what());
    } catch (...) {
        PrintDiagnostic(errors, "internal error");
    }
    return kSoftwareStatus;
}
