// An input that starts as a workbook, the reader of its sheet and the writer
// of an answer as a workbook, where this build has them: workbook_input.cpp
// reads and writes an .xlsx, workbook_input_absent.cpp (where the zip, XML
// and workbook libraries are not built) refuses every workbook.
#pragma once

#include "lots/answer_sink.h"
#include "lots/input.h"
#include "lots/record_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Whether this build reads workbooks; where it does not, OpenWorkbook refuses
// every one.
bool ReadsWorkbooks();

// Whether the input starts as a workbook: a zip archive (.xlsx, .ods) or an
// OLE2 compound file (.xls, .et). No text starts with these bytes.
bool StartsAsWorkbook(Input& input);

// Whether an answer saved as `path` is a workbook: a name ending in .xlsx,
// in any case. Every front end saves by this one rule.
bool NamesWorkbook(std::string_view path);

// The reader of the sheet `sheet` (or the first) of the workbook that
// `input` starts as, named `inputName` in messages; or null, with `refusal`
// saying why it is not read. Throws UsageError for a sheet it lacks, and
// ReadError of the input.
std::unique_ptr<RecordReader> OpenWorkbook(Input& input, const std::string& inputName,
                                           const std::optional<std::string>& sheet,
                                           std::string& refusal);

// The sink that writes a batch's answer as the workbook `path` (its
// temporary data in `folder`), finished by finish(); null where this build
// writes no workbooks. Throws XlsxWriteError.
std::unique_ptr<AnswerSink> MakeWorkbookAnswer(const std::string& path, const std::string& folder,
                                               bool withCapitals, char decimalSeparator);
