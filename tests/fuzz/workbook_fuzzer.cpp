// A workbook's bytes through the whole --csv path in-process: the zip
// archive, its parts as XML, the sheet's cells, the calculation and the
// answer as CSV. Whatever the bytes, the run ends with an answer or a
// refusal: the answer is valid UTF-8 after its mark, each row a line of CSV
// with the header's fields and the two added ones, or nothing but the mark.
#include "lots/utf8.h"
#include "lots/xlsx_answer.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/lots/chunk_source.h"

#include <cstdint>
#include <cstring>

namespace {

// The bytes in memory, read in order and at any offset, as a file is.
class MemoryWorkbook : public InputSource, public RandomAccessSource
{
public:
    MemoryWorkbook(const std::uint8_t* data, std::size_t size)
        : m_data(reinterpret_cast<const char*>(data), size)
    { }
    std::size_t read(char* data, std::size_t size) override
    {
        const std::size_t count = readAt(m_position, data, size);
        m_position += count;
        return count;
    }
    RandomAccessSource* randomAccess() override { return this; }
    std::uint64_t size() override { return m_data.size(); }
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override
    {
        if (offset >= m_data.size())
            return 0;
        const std::size_t count = std::min<std::size_t>(size, m_data.size() - offset);
        std::memcpy(data, m_data.data() + offset, count);
        return count;
    }

private:
    std::string_view m_data;
    std::size_t m_position = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FillFeeRates();
    MemoryWorkbook source(data, size);
    Input input(source);
    std::string out;
    MemorySink sink(out);
    const BatchSummary summary =
        CalculateCsv(input, "-", std::nullopt, CsvBatchOptions {}, sink, [](const std::string&) {});
    constexpr std::string_view kZip = "PK\x03\x04";
    if (std::string_view(reinterpret_cast<const char*>(data), size).substr(0, 4) != kZip)
        return 0; // not a workbook: the CSV fuzzer's
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    FUZZ_CHECK(out.empty() || out.starts_with(kMark));
    const std::string_view answer =
        std::string_view(out).substr(std::min(out.size(), kMark.size()));
    FUZZ_CHECK(answer.empty() || LongestUtf8Character(answer) > 0);
    FUZZ_CHECK(answer.empty() || answer.ends_with('\n'));
    FUZZ_CHECK(!answer.empty() || summary.refusal || summary.lots == 0);
    std::vector<std::string> fields;
    std::size_t headerFields = 0;
    for (std::size_t at = 0; at < answer.size();) {
        // A line of CSV may hold line breaks inside quotes: split at a
        // line end outside them.
        std::size_t end = at;
        for (bool quoted = false; end < answer.size() && (quoted || answer[end] != '\n'); ++end)
            quoted = answer[end] == '"' ? !quoted : quoted;
        SplitCsvLine(answer.substr(at, end + 1 - at), ',', fields);
        headerFields = std::max(headerFields, fields.size());
        at = end + 1;
    }
    FUZZ_CHECK(summary.lots == 0 || headerFields >= 3);
    return 0;
}
