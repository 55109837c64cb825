// The records of a CSV held from the first whose answer is not ASCII until
// the encoding of the input is known, so that the same bytes get the same
// answer from a file and from a pipe; within a bound of memory.
#pragma once

#include "lots/csv.h"

#include <cstddef>
#include <vector>

class HeldRecords
{
public:
    // The bytes held (the records' fields and a separator each) after which
    // the encoding is decided without more evidence: UTF-8.
    static constexpr std::size_t kLimit = 1024 * 1024;

    bool empty() const { return m_records.empty(); }
    // Holds `record`; whether the limit is now reached.
    bool hold(const CsvRecord& record)
    {
        m_records.push_back(record);
        m_size += record.Fields.size();
        for (const std::string& field : record.Fields)
            m_size += field.size();
        return m_size >= kLimit;
    }
    // Gives each record held, in order, to `answer`, and holds none after.
    template<typename Answer> void release(Answer&& answer)
    {
        std::vector<CsvRecord> records;
        records.swap(m_records);
        m_size = 0;
        for (const CsvRecord& record : records)
            answer(record);
    }

private:
    std::vector<CsvRecord> m_records;
    std::size_t m_size = 0;
};
