// A window's batch runs while the window shows how far it is and offers to
// stop it: the rows answered so far and a stop asked for, shared between
// the batch's thread and the window's.
#pragma once

#include "lots/answer_sink.h"

#include <atomic>
#include <cstdint>

struct BatchProgress
{
    std::atomic<std::uint64_t> rows {0};
    std::atomic<bool> cancelled {false};
};

// Thrown by WatchedSink before the next row once a stop is asked for, so that
// nothing is put in place.
struct BatchCancelled
{ };

// The answer's sink, counting its rows into `progress`.
class WatchedSink : public AnswerSink
{
public:
    WatchedSink(AnswerSink& inner, BatchProgress& progress) : m_inner(inner), m_progress(progress)
    { }
    void write(std::string_view bytes) override { m_inner.write(bytes); }
    void flush() override { m_inner.flush(); }
    void setEncoding(Encoding encoding) override { m_inner.setEncoding(encoding); }
    void writeMark(std::string_view mark) override { m_inner.writeMark(mark); }
    void setSheetName(std::string_view name) override { m_inner.setSheetName(name); }
    void writeRow(const AnsweredRow& row) override
    {
        if (m_progress.cancelled.load(std::memory_order_relaxed))
            throw BatchCancelled();
        m_inner.writeRow(row);
        m_progress.rows.fetch_add(1, std::memory_order_relaxed);
    }
    void finish() override { m_inner.finish(); }

private:
    AnswerSink& m_inner;
    BatchProgress& m_progress;
};
