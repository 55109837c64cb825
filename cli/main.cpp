/*
 * Hands the arguments and the standard streams to RunCalculator and exits with its status; an
 * exception that escapes it is printed as an internal error and gives kSoftwareStatus.
 */
#include "cli/messages.h"
#include "cli/program.h"
#include "cli/run_calculator.h"
#include "cli/system.h"
#include "lots/exit_status.h"

#include <exception>

int main(int argc, char* argv[])
{
    PrepareStandardStreams();
    std::ostream& errors = StandardError();
    try {
        return RunCalculator(ProgramArguments(argc, argv), kStandardInput, kStandardOutput, errors);
    } catch (const std::exception& error) {
        PrintDiagnostic(errors, Say(Message::InternalErrorWhy, {error.what()}));
    } catch (...) {
        PrintDiagnostic(errors, Say(Message::InternalError));
    }
    return kSoftwareStatus;
}
