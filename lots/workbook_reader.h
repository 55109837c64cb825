// The rows of one worksheet of an .xlsx workbook as records of text, each
// cell as the batch reads a CSV's: a number as the shortest decimal that
// reads back to it, a percentage with %, a number in a format of 元 or 万元
// with that unit, a formula as its last value, a merged cell's value in its
// first cell. The sheet is read as a stream; its shared strings are held.
#pragma once

#include "lots/record_reader.h"
#include "lots/workbook_parts.h"
#include "lots/zip_archive.h"

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class XmlStream;

class WorkbookReader final : public RecordReader
{
public:
    // The workbook in `source`, and its first worksheet or the one named
    // `sheet`. Throws ZipError, ReadError of the source, and UsageError for
    // a sheet it lacks (naming those it has).
    WorkbookReader(RandomAccessSource& source, const std::optional<std::string>& sheet);
    ~WorkbookReader() override;

    // The next row, from row 1, each row of the sheet's area a record (an
    // empty one for a row the workbook leaves out), every record as wide as
    // the area. A row longer than kRecordLimit sets `error` and is skipped.
    // Throws ZipError.
    bool next(CsvRecord& record, std::string& error) override;
    std::optional<std::string> sheetName() const override { return m_sheetName; }

    // Fills the rows the handler has read; used by it.
    struct Rows;

private:
    ZipArchive m_archive;
    CellStyles m_styles;
    SharedStrings m_strings;
    std::unique_ptr<Rows> m_rows;
    std::unique_ptr<XmlStream> m_sheet;
    std::string m_sheetName;
    std::exception_ptr m_damage; // found while rows read before it are still to be taken
};
