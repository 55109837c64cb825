// The whole --csv path in-process (byte-order mark, encoding decision,
// decoding, reader, calculation, writer into memory) on inputs built from the
// bytes: an --encoding or none, reads of a chosen size, then the file. Every
// record of the input is accounted for, counted here from the input itself:
// as a row of the output or as a line named on standard error; every row
// written is valid CSV with the header's fields and two more (fee, message).
#include "tests/fuzz/fuzz_checks.h"
#include "tests/lots/chunk_source.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <set>

namespace {

struct Record
{
    std::size_t fields = 1;
    bool bad = false;
};

// Where the line after the one that holds `from` starts: after its LF, CR LF
// or lone CR; the end of `text` without one.
std::size_t nextLine(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos)
        return text.size();
    return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// The records of `text` as a CSV reader that skips the rest of a line after a
// misplaced quote sees them, and goes on at the line after a quote that never
// closes; blank lines hold none.
std::vector<Record> recordsOf(std::string_view text, char separator)
{
    std::vector<Record> records;
    std::size_t i = 0;
    const auto next = [&] { return i < text.size() ? text[i] : '\0'; };
    while (i < text.size()) {
        if (text[i] == '\n' || text[i] == '\r') {
            ++i;
            continue;
        }
        Record record;
        bool quoted = false, closed = false, empty = true;
        std::size_t quoteAt = 0; // where the open quote is
        while (i < text.size()) {
            const char c = text[i++];
            if (quoted) {
                if (c == '"' && next() == '"')
                    ++i;
                else if (c == '"')
                    quoted = false, closed = true;
                continue;
            }
            if (c == separator) {
                ++record.fields;
                closed = false;
                empty = true;
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && next() == '\n')
                    ++i;
                break;
            } else if (closed || (c == '"' && !empty)) {
                record.bad = true;
                while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                    ++i;
                if (i < text.size() && text[i++] == '\r' && next() == '\n')
                    ++i;
                break;
            } else {
                quoted = c == '"';
                quoteAt = i - 1;
                empty = false;
            }
        }
        if (quoted) {
            record.bad = true;
            i = nextLine(text, quoteAt);
        }
        records.push_back(record);
    }
    return records;
}

// The separator of the first record: a tab when it has tabs and no comma
// outside quotes.
char separatorOf(std::string_view text)
{
    bool quoted = false, comma = false, tab = false;
    std::size_t i = text.find_first_not_of("\r\n");
    for (; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && (text[i] == '\n' || text[i] == '\r'))
            break;
        comma |= !quoted && text[i] == ',';
        tab |= !quoted && text[i] == '\t';
    }
    return tab && !comma ? '\t' : ',';
}

// UTF-16 as the bytes the reader looks at: ASCII code units as their byte,
// any other unit (and an odd byte at the end) as a letter.
std::string unitsOf(std::string_view bytes, bool bigEndian)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto low = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        text += high == 0 && low < 0x80 ? char(low) : 'x';
    }
    if (bytes.size() % 2)
        text += 'x';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::size_t choice =
        provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kEncodings));
    const std::optional<Encoding> given =
        choice == 0 ? std::nullopt : std::optional(kEncodings[choice - 1].encoding);
    const std::size_t readSize = provider.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::string in = provider.ConsumeRemainingBytesAsString();

    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < in.size(); at += readSize)
        chunks.push_back(in.substr(at, readSize));
    const CsvRun run = RunCsvInProcess(chunks, given);

    // The input's mark and encoding, as the reader takes them.
    std::string_view body = in;
    std::optional<Encoding> encoding = given;
    for (const EncodingInfo& info : kEncodings) {
        if ((!given || *given == info.encoding) && body.substr(0, info.mark.size()) == info.mark) {
            body.remove_prefix(info.mark.size());
            encoding = info.encoding;
            FUZZ_CHECK(run.out.compare(0, info.mark.size(), info.mark) == 0);
            break;
        }
    }
    const std::size_t markSize = in.size() - body.size();
    const std::string_view answer =
        std::string_view(run.out).substr(std::min(markSize, run.out.size()));
    const bool utf16 = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    const bool bigEndian = encoding == Encoding::Utf16Be;
    const std::string inText = utf16 ? unitsOf(body, bigEndian) : std::string(body);
    const std::string outText = utf16 ? unitsOf(answer, bigEndian) : std::string(answer);
    FUZZ_CHECK(!utf16 || answer.size() % 2 == 0);

    // The batch's messages, one a line; those that name a line.
    std::size_t named = 0;
    for (std::size_t at = 0; at < run.err.size(); at = run.err.find('\n', at) + 1) {
        if (run.err.compare(at, 5, "line ") == 0)
            ++named;
    }
    if (outText.empty()) {
        // No header was answered: only a status of a whole-file error.
        FUZZ_CHECK(run.status == 65);
        return 0;
    }
    const char separator = separatorOf(inText);
    const std::vector<Record> inRecords = recordsOf(inText, separator);
    const std::vector<Record> outRecords = recordsOf(outText, separator);
    FUZZ_CHECK(outText.back() == '\n');
    // Every record is written or named, and none is invented.
    FUZZ_CHECK(outRecords.size() + named == inRecords.size());
    // Each record written is a record read, copied (a title above the header,
    // a blank row) or answered (fee and message appended).
    std::set<std::size_t> fieldCounts;
    for (const Record& record : inRecords) {
        if (!record.bad)
            fieldCounts.insert(record.fields);
    }
    for (const Record& record : outRecords) {
        FUZZ_CHECK(!record.bad);
        FUZZ_CHECK(fieldCounts.count(record.fields) == 1 ||
                   (record.fields >= 2 && fieldCounts.count(record.fields - 2) == 1));
    }
    return 0;
}
