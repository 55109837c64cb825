// An input whose bytes arrive in pieces a test chooses, and the CSV path of
// zhongbiaofei-calc run in-process on it.
#pragma once

#include "cli/batch.h"
#include "cli/input.h"
#include "cli/output.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Delivers each chunk in one read (or in as many as the reader's size needs).
class ChunkSource : public InputSource
{
public:
    explicit ChunkSource(std::vector<std::string> chunks) : m_chunks(std::move(chunks)) { }

    std::size_t read(char* data, std::size_t size) override
    {
        while (m_next < m_chunks.size() && m_offset == m_chunks[m_next].size()) {
            ++m_next;
            m_offset = 0;
        }
        if (m_next == m_chunks.size())
            return 0;
        const std::string& chunk = m_chunks[m_next];
        const std::size_t count = std::min(size, chunk.size() - m_offset);
        std::memcpy(data, chunk.data() + m_offset, count);
        m_offset += count;
        return count;
    }

private:
    std::vector<std::string> m_chunks;
    std::size_t m_next = 0, m_offset = 0;
};

struct CsvRun
{
    std::string out, err;
    int status = -1;
};

// CalculateCsv on `chunks`, with the options' defaults and "." as separator.
inline CsvRun RunCsvInProcess(std::vector<std::string> chunks,
                              std::optional<Encoding> encoding = std::nullopt)
{
    FillFeeRates();
    ChunkSource source(std::move(chunks));
    Input input(source);
    CsvRun run;
    Output out(run.out);
    std::ostringstream errors;
    run.status = CalculateCsv(input, "-", encoding, CsvBatchOptions {}, out, errors);
    out.flush();
    run.err = errors.str();
    return run;
}
