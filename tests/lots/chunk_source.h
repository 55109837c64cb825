// An input whose bytes arrive in pieces a test chooses, and the batch run
// in-process on it, its answer and its messages kept in memory.
#pragma once

#include "lots/batch.h"
#include "lots/input.h"

#include <algorithm>
#include <cstring>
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
    BatchSummary summary;
};

// The answer of the batch, in memory.
class MemorySink : public AnswerSink
{
public:
    explicit MemorySink(std::string& bytes) : m_bytes(bytes) { }
    void write(std::string_view bytes) override { m_bytes.append(bytes); }
    void flush() override { }
    void setEncoding(Encoding) override { }

private:
    std::string& m_bytes;
};

// CalculateCsv on `chunks`, with the options' defaults and "." as separator;
// each message of the batch on a line of `err`.
inline CsvRun RunCsvInProcess(std::vector<std::string> chunks,
                              std::optional<Encoding> encoding = std::nullopt)
{
    FillFeeRates();
    ChunkSource source(std::move(chunks));
    Input input(source);
    CsvRun run;
    MemorySink out(run.out);
    run.summary = CalculateCsv(input, "-", encoding, CsvBatchOptions {}, out,
                               [&run](const std::string& message) { run.err += message + "\n"; });
    run.status = run.summary.status;
    return run;
}
