/*
 * Carries one run of the program from its arguments to its exit status. RunCalculator sets the
 * message language first, since even a parsing error is worded in it, then parses the options,
 * refuses combinations that do not fit, and passes the rest to runRequested. That prints the help
 * or the version, answers one lot, or answers a sheet, either to the given output or through
 * answerToFile to a file. Failures deeper down travel as exceptions, which RunCalculator turns
 * into a message and a status for the types it knows.
 */
#include "cli/run_calculator.h"

#include "cli/answer_file.h"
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
#include "lots/messages.h"
#include "lots/shown_text.h"
#include "lots/workbook_input.h"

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
    // A message and a fee do not exclude each other here: the message goes to the error stream
    // without the program's name, the fee to the output, and the status comes from the result
    // alone.
    if (!result.Message.empty())
        errors << result.Message << "\n";
    if (options.Explain)
        out.write(ExplainFee(explanation, separator));
    else if (result.Fee)
        out.write(*result.Fee + "\n");
    return result.Status;
}

// The answer of a sheet to the file `path`, a workbook or a CSV as its name
// says, put in place only when the sheet is answered, not refused.
int answerToFile(const std::string& path, Input& input, const std::string& name,
                 std::optional<Encoding> encoding, const CsvBatchOptions& batch,
                 const BatchDiagnostics& diagnose)
{
    AnswerFile file(path);
    BatchSummary summary;
    if (NamesWorkbook(path)) {
        try {
            // A null pointer means that no workbook can be written; it is checked before
            // CalculateCsv, so no answer is calculated for nothing.
            const std::unique_ptr<AnswerSink> workbook = MakeWorkbookAnswer(
                file.newPath(), file.folder(), batch.withCapitals, batch.decimalSeparator);
            if (!workbook)
                throw UsageError(Say(Message::NoWorkbookOutput, {ShownText(path)}));
            summary = CalculateCsv(input, name, encoding, batch, *workbook, diagnose);
            workbook->finish();
        } catch (const AnswerSinkError& error) {
            // A cell Excel cannot hold, a workbook that cannot be written.
            throw AnswerFileError(
                Say(SheetMessage::CannotWriteFile, {ShownText(path), error.what()}));
        }
    } else {
        Output out(file.takeDescriptor());
        summary = CalculateCsv(input, name, encoding, batch, out, diagnose);
        out.close();
    }
    // Reached only after finish() or close() has returned, so a write error that shows up late
    // leaves as an exception before install() can run.
    if (!summary.refusal)
        file.install();
    return summary.status;
}

// --help, --version, a CSV file or one lot, as the options ask.
int runRequested(const Options& options, int inFd, Output& out, std::ostream& errors)
{
    // Help comes before the version when both are given, and neither gets as far as filling the
    // rates or opening a file.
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
    // Standard input belongs to the caller and is not owned; a file opened here is closed with the
    // source. FileSource cannot be copied, so the chosen branch builds it in place.
    FileSource source = *options.CsvFile == "-" ? FileSource(inFd, name, false)
                                                : FileSource(OpenInput(name), name, true);
    // Built on source, which is declared first and so outlives it.
    Input input(source);
    const CsvBatchOptions batch {options.Lot, options.Columns, separator, options.Capitals,
                                 options.Sheet};
    const BatchDiagnostics diagnose = [&errors](const std::string& message) {
        PrintDiagnostic(errors, message);
    };
    if (options.OutputFile)
        return answerToFile(*options.OutputFile, input, name, options.CsvEncoding, batch, diagnose);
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
    // Help and version skip these checks, so "--help --capitals" still prints the help; a parsing
    // error has already been reported by then.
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
        if (options.Sheet && !options.CsvFile)
            return usageError(errors, Say(Message::SheetWithoutCsv));
        if (options.OutputFile && !options.CsvFile)
            return usageError(errors, Say(Message::OutputWithoutCsv));
        if (options.OutputFile && options.CsvFile &&
            SameFile(*options.OutputFile, *options.CsvFile))
            return usageError(errors,
                              Say(Message::OutputIsInput, {ShownText(*options.OutputFile)}));
        // Asked last, so that "--capitals" alone is told that it needs a --csv file, not that the
        // price is missing.
        if (!options.CsvFile && !options.Lot.Price)
            return usageError(errors, Say(Message::NoPrice));
    }

    // Declared outside the try block, so that the ReadError handler can still flush the rows it
    // holds.
    Output out(outFd);
    try {
        const int status = runRequested(options, inFd, out, errors);
        // Writes out what is still buffered, so it has to stay inside the try block: a disk that
        // fills up only now must give kIoErrorStatus, not the status of a finished run.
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
            // Needs a try block of its own, because the WriteError handler below does not catch
            // what is thrown inside a handler beside it. With --output this buffer is empty, as
            // the rows went to the file's own sink.
            out.flush();
        } catch (const WriteError& writeError) {
            sayWriteError(errors, writeError);
        }
        return kIoErrorStatus;
    } catch (const WriteError& error) {
        sayWriteError(errors, error);
        return kIoErrorStatus;
    } catch (const AnswerFileError& error) {
        // The failures of --output end here, including a workbook's AnswerSinkError, which
        // answerToFile has reworded with the file's name.
        PrintDiagnostic(errors, error.what());
        return kIoErrorStatus;
    }
}
