// The parts of an .xlsx workbook that tell how to read a sheet: its sheets in
// order and where each is, the number formats of its cell styles, and the
// strings that cells share.
#pragma once

#include "lots/workbook_cell.h"
#include "lots/zip_archive.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The bound on what one part unpacks to: far beyond a sheet of lots, well
// short of a zip bomb's gigabytes.
inline constexpr std::uint64_t kPartLimit = std::uint64_t(1) << 30;

struct SheetEntry
{
    std::string name; // as its tab shows it
    std::string part; // its path in the archive
};

// The worksheets of the workbook in `archive`, in the workbook's order.
// Throws ZipError.
std::vector<SheetEntry> ReadSheetEntries(ZipArchive& archive);

// The number formats of the cell styles, by style index.
class CellStyles
{
public:
    // Reads xl/styles.xml, where the workbook has one. Throws ZipError.
    void read(ZipArchive& archive);
    // The format code of style `index` (null for General or an unknown
    // style), and what it means.
    const std::string* format(std::size_t index) const
    {
        return index < m_formats.size() ? m_formats[index] : nullptr;
    }
    FormatMeaning meaning(std::size_t index) const
    {
        return index < m_meanings.size() ? m_meanings[index] : FormatMeaning::Plain;
    }

private:
    std::deque<std::string> m_codes; // stable addresses for WorkbookCell::format
    std::vector<const std::string*> m_formats;
    std::vector<FormatMeaning> m_meanings;
};

// The shared strings, held in one block of text.
class SharedStrings
{
public:
    // Reads xl/sharedStrings.xml, where the workbook has one. Throws ZipError.
    void read(ZipArchive& archive);
    std::size_t size() const { return m_ends.size(); }
    std::string_view operator[](std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_text).substr(start, m_ends[index] - start);
    }

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;
};

// Text as OOXML keeps it, with a character that XML cannot hold written
// _xHHHH_ (_x000D_ for a carriage return), in plain UTF-8.
void DecodeEscapedCharacters(std::string& text);
