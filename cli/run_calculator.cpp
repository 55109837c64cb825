#include "cli/run_calculator.h"

#include "cli/file_source.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/program.h"
#include "cli/system.h"
#include "cli/usage_text.h"
#include "common/user_decimal_separator.h"
#include "lots/batch.h"
#include "lots/exit_status.h"
#include "lots/input.h"
#include "lots/lot.h"

#include <ostream>

namespace {

// One line that says what is wrong, and where to read more.
int usageError(std::ostream& errors, const std::string& why)
{
    PrintDiagnostic(errors, why);
    errors << Say(Message::UsageHint, {kProgramName}) << "\n";
    return kUsageStatus;
}

int calculateOneLot(const Options& options, char separator, Output& out, std::ostream& errors)
{
    FeeRequest request;
    try {
        request = MakeRequest(options.Lot);
    } catch (const InvalidChoice& invalid) {
        return usageError(errors, invalid.what());
    }
    FeeExplanation explanation;
    const LotResult result =
        CalculateLot(request, separator, options.Explain ? &explanation : nullptr);
    if (!result.Message.empty())
        errors << result.Message << "\n";
    if (options.Explain)
        out.write(ExplainFee(explanation, separator));
    else if (result.Fee)
        out.write(*result.Fee + "\n");
    return result.Status;
}

// --help, --version, a CSV file or one lot, as the options ask.
int runRequested(const Options& options, int inFd, Output& out, std::ostream& errors)
{
    if (options.Help) {
        out.write(UsageText(MessageLanguage()));
        return 0;
    }
    if (options.Version) {
        out.write(std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n");
        return 0;
    }
    FillFeeRates();
    const char separator = options.Separator ? *options.Separator : UserDecimalSeparator();
    if (!options.CsvFile)
        return calculateOneLot(options, separator, out, errors);
    const std::string name =
        *options.CsvFile == "-" ? Say(Message::StandardInput) : *options.CsvFile;
    FileSource source = *options.CsvFile == "-" ? FileSource(inFd, name, false)
                                                : FileSource(OpenInput(name), name, true);
    Input input(source);
    const CsvBatchOptions batch {options.Lot, options.Columns, separator, options.Capitals};
    const auto diagnose = [&errors](const std::string& message) {
        PrintDiagnostic(errors, message);
    };
    return CalculateCsv(input, name, options.CsvEncoding, batch, out, diagnose).status;
}

void sayWriteError(std::ostream& errors, const WriteError& error)
{
    PrintDiagnostic(errors, Say(Message::CannotWrite, {error.what()}));
}

} // namespace

int RunCalculator(const std::vector<std::string>& arguments, int inFd, int outFd,
                  std::ostream& errors)
{
    SetMessageLanguage(UserReadsChinese() ? Language::Chinese : Language::English);
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& error) {
        return usageError(errors, error.what());
    }
    if (!options.Help && !options.Version) {
        if (options.CsvFile && options.Lot.Price)
            return usageError(errors, Say(Message::PriceAndCsv));
        if (options.CsvFile && options.Explain)
            return usageError(errors, Say(Message::ExplainAndCsv));
        if (options.CsvEncoding && !options.CsvFile)
            return usageError(errors, Say(Message::EncodingWithoutCsv));
        if (options.Capitals && !options.CsvFile)
            return usageError(errors, Say(Message::CapitalsWithoutCsv));
        if (options.AnyColumn && !options.CsvFile)
            return usageError(errors, Say(Message::ColumnWithoutCsv));
        if (!options.CsvFile && !options.Lot.Price)
            return usageError(errors, Say(Message::NoPrice));
    }

    Output out(outFd);
    try {
        const int status = runRequested(options, inFd, out, errors);
        out.close();
        return status;
    } catch (const UsageError& error) {
        // A CSV whose header disagrees with an option: nothing has been written.
        return usageError(errors, error.what());
    } catch (const OpenError& error) {
        PrintDiagnostic(errors, error.what());
        return kNoInputStatus;
    } catch (const ReadError& error) {
        PrintDiagnostic(errors, error.what());
        // The rows written so far are whole records: keep them.
        try {
            out.flush();
        } catch (const WriteError& writeError) {
            sayWriteError(errors, writeError);
        }
        return kIoErrorStatus;
    } catch (const WriteError& error) {
        sayWriteError(errors, error);
        return kIoErrorStatus;
    }
}
