/*
 * Reads the parts of an .xlsx that must be known before a sheet's cells make sense. Each is
 * streamed through a small handler that gathers raw entries, which are joined once the whole part
 * is parsed. Sheets are matched to their paths by relation id, and cell styles to format codes by
 * number format id. Shared strings go straight into one text with a list of where each ends. A
 * workbook without styles or shared strings leaves those empty and is no error.
 */
#include "lots/workbook_parts.h"

#include "lots/utf8.h"
#include "lots/xml_stream.h"

#include <charconv>
#include <map>

namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelations = "xl/_rels/workbook.xml.rels";
// Compared with the end of the relation's type, so the differing namespaces of OOXML's variants
// all match, while a chart sheet's `/chartsheet` does not.
constexpr std::string_view kWorksheetType = "/worksheet";

// A missing or unreadable attribute gives 0, since from_chars leaves the number as it was on
// failure. As a format id, 0 is General.
unsigned numberAttribute(const char** attributes, std::string_view name)
{
    const char* value = XmlAttribute(attributes, name);
    unsigned number = 0;
    if (value)
        std::from_chars(value, value + std::char_traits<char>::length(value), number);
    return number;
}

struct SheetsHandler : XmlHandler
{
    std::vector<std::pair<std::string, std::string>> sheets; // name, relation id
    void start(std::string_view name, const char** attributes) override
    {
        const char* sheetName = XmlAttribute(attributes, "name");
        const char* id = XmlAttribute(attributes, "id");
        if (name == "sheet" && sheetName && id)
            sheets.emplace_back(sheetName, id);
    }
    void end(std::string_view) override { }
    void text(std::string_view) override { }
};

struct RelationsHandler : XmlHandler
{
    std::map<std::string, std::string> worksheets; // relation id -> target
    void start(std::string_view name, const char** attributes) override
    {
        const char* id = XmlAttribute(attributes, "Id");
        const char* type = XmlAttribute(attributes, "Type");
        const char* target = XmlAttribute(attributes, "Target");
        if (name == "Relationship" && id && type && target &&
            std::string_view(type).ends_with(kWorksheetType))
            worksheets[id] = target;
    }
    void end(std::string_view) override { }
    void text(std::string_view) override { }
};

// A relation's target is relative to xl/, or absolute from the archive's root.
std::string partOfTarget(const std::string& target)
{
    // `worksheets/sheet1.xml` and `/xl/worksheets/sheet1.xml` both become
    // `xl/worksheets/sheet1.xml`, as names in the archive have no leading slash.
    return target.starts_with('/') ? target.substr(1) : "xl/" + target;
}

} // namespace

std::vector<SheetEntry> ReadSheetEntries(ZipArchive& archive)
{
    SheetsHandler sheets;
    XmlStream(archive, std::string(kWorkbookPart), kPartLimit, sheets).parseAll();
    RelationsHandler relations;
    XmlStream(archive, std::string(kWorkbookRelations), kPartLimit, relations).parseAll();
    std::vector<SheetEntry> entries;
    for (const auto& [name, id] : sheets.sheets) {
        // A sheet with no worksheet relation, such as a chart sheet, is left out, so the first
        // entry need not be the workbook's first tab.
        const auto found = relations.worksheets.find(id);
        if (found != relations.worksheets.end())
            entries.push_back({name, partOfTarget(found->second)});
    }
    return entries;
}

namespace {

struct StylesHandler : XmlHandler
{
    std::map<unsigned, std::string> codes; // numFmtId -> formatCode
    std::vector<unsigned> formatOfStyle; // numFmtId of each cell style
    // styles.xml also has <xf> elements under cellStyleXfs. A cell's style index counts just those
    // of cellXfs, and taking the others in would shift every index.
    bool inCellStyles = false;

    void start(std::string_view name, const char** attributes) override
    {
        if (name == "numFmt") {
            if (const char* code = XmlAttribute(attributes, "formatCode"))
                codes[numberAttribute(attributes, "numFmtId")] = code;
        } else if (name == "cellXfs") {
            inCellStyles = true;
        } else if (name == "xf" && inCellStyles) {
            // Pushed even when the id is missing, so that a position here stays equal to the style
            // index.
            formatOfStyle.push_back(numberAttribute(attributes, "numFmtId"));
        }
    }
    void end(std::string_view name) override
    {
        if (name == "cellXfs")
            inCellStyles = false;
    }
    void text(std::string_view) override { }
};

} // namespace

// Appends to what the object holds, so one CellStyles should read one workbook: the styles of a
// second would land behind those of the first.
void CellStyles::read(ZipArchive& archive)
{
    const std::string part = "xl/styles.xml";
    if (!archive.has(part))
        return;
    StylesHandler styles;
    XmlStream(archive, part, kPartLimit, styles).parseAll();
    std::map<unsigned, const std::string*> byId;
    for (const unsigned id : styles.formatOfStyle) {
        // Many styles share an id; its code is stored once and they all point to that copy.
        if (byId.contains(id))
            continue;
        const auto code = styles.codes.find(id);
        const char* builtIn = BuiltInFormat(id);
        // A code that the workbook spells out wins over the built-in one of the same id. With
        // neither, the null pointer stands for a plain number.
        if (code != styles.codes.end())
            byId[id] = &m_codes.emplace_back(code->second);
        else
            byId[id] = builtIn ? &m_codes.emplace_back(builtIn) : nullptr;
    }
    // A second pass in style order fills both lists together, so one index serves format() and
    // meaning().
    for (const unsigned id : styles.formatOfStyle) {
        const std::string* code = byId[id];
        m_formats.push_back(code);
        m_meanings.push_back(code ? MeaningOfFormat(*code) : FormatMeaning::Plain);
    }
}

namespace {

// The text of each <si>: its <t>, or the <t> of its runs, not the phonetic
// guide (<rPh>) that East Asian workbooks add.
struct SharedStringsHandler : XmlHandler
{
    std::string& m_text;
    std::vector<std::size_t>& m_ends;
    bool inText = false;
    bool inPhonetic = false;
    std::size_t itemStart = 0;

    SharedStringsHandler(std::string& text, std::vector<std::size_t>& ends)
        : m_text(text), m_ends(ends)
    { }
    void start(std::string_view name, const char**) override
    {
        if (name == "si")
            itemStart = m_text.size();
        else if (name == "rPh")
            inPhonetic = true;
        else if (name == "t")
            inText = !inPhonetic;
    }
    void end(std::string_view name) override
    {
        if (name == "si") {
            // Decoded once the item is complete, because its text is appended in pieces and an
            // escape could be split between two of them.
            std::string item = m_text.substr(itemStart);
            DecodeEscapedCharacters(item);
            m_text.replace(itemStart, m_text.npos, item);
            // Recorded for an empty item too, or later indexes would slip. The items `ab`, an
            // empty one and `c` give the ends 2, 2 and 3.
            m_ends.push_back(m_text.size());
        } else if (name == "rPh") {
            inPhonetic = false;
        } else if (name == "t") {
            inText = false;
        }
    }
    void text(std::string_view data) override
    {
        if (inText)
            m_text.append(data);
    }
};

} // namespace

void SharedStrings::read(ZipArchive& archive)
{
    const std::string part = "xl/sharedStrings.xml";
    if (!archive.has(part))
        return;
    SharedStringsHandler handler(m_text, m_ends);
    XmlStream(archive, part, kPartLimit, handler).parseAll();
}

void DecodeEscapedCharacters(std::string& text)
{
    std::size_t at = text.find("_x");
    // Most text has no escape and is left untouched, without a copy.
    if (at == std::string::npos)
        return;
    std::string decoded(text, 0, at);
    while (at < text.size()) {
        unsigned code = 0;
        const char* digits = text.data() + at + 2;
        // Seven characters must remain and all four digits must be hexadecimal; anything else is
        // copied as it stands, one byte at a time.
        const bool escaped = text.size() - at >= 7 && text[at] == '_' && text[at + 1] == 'x' &&
            text[at + 6] == '_' && std::from_chars(digits, digits + 4, code, 16).ptr == digits + 4;
        if (escaped) {
            AppendUtf8(char32_t(code), decoded);
            // Goes on after the escape without looking at what it gave. `_x005F_x000D_` thus
            // becomes the literal text `_x000D_`: the first seven characters give an underscore,
            // and the rest no longer starts with one.
            at += 7;
        } else {
            decoded += text[at++];
        }
    }
    text = std::move(decoded);
}
