// 批量计算 in the page: the sheet the page read from a file, answered by the
// batch a slice at a time (the page repaints and shows its progress between
// slices) with the form's choices for what the sheet does not say; the answer
// taken by the page in pieces, for its download. Plain C functions, as the
// page's other calls; a returned text lives until the next call that makes one.
#include "fee/fee.h"
#include "lots/answer_name.h"
#include "lots/batch.h"
#include "lots/batch_notice.h"
#include "lots/choices.h"
#include "lots/messages.h"
#include "web/page_request.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sheet's bytes, all in memory.
class SheetBytes : public InputSource, public RandomAccessSource
{
public:
    std::string bytes;

    std::size_t read(char* data, std::size_t size) override
    {
        const std::size_t count = readAt(m_position, data, size);
        m_position += count;
        return count;
    }
    RandomAccessSource* randomAccess() override { return this; }
    std::size_t position() const { return m_position; }
    std::uint64_t size() override { return bytes.size(); }
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t size) override
    {
        if (offset >= bytes.size())
            return 0;
        const std::size_t count = std::min<std::size_t>(size, bytes.size() - std::size_t(offset));
        std::memcpy(data, bytes.data() + std::size_t(offset), count);
        return count;
    }

private:
    std::size_t m_position = 0;
};

// The answer's bytes since the page last took them, and its rows so far.
class AnswerPieces : public AnswerSink
{
public:
    std::string pending;
    double rows = 0;

    void write(std::string_view bytes) override { pending.append(bytes); }
    void writeRow(const AnsweredRow& row) override
    {
        pending.append(row.line);
        ++rows;
    }
    void flush() override { }
    void setEncoding(Encoding) override { }
};

struct PageBatch
{
    SheetBytes sheet;
    Input input {sheet};
    AnswerPieces answer;
    LotValues choices;
    std::vector<std::string> said; // the lines that could not be read
    std::unique_ptr<CsvBatchRun> run;
    std::optional<std::string> error; // what ended the batch, where something did
};

std::unique_ptr<PageBatch> batch;
std::string text;

const char* Text(std::string value)
{
    text = std::move(value);
    return text.c_str();
}

} // namespace

extern "C" {

// A new batch: room for the sheet's `size` bytes, which the page fills.
EMSCRIPTEN_KEEPALIVE char* BatchSheet(int size)
{
    batch = std::make_unique<PageBatch>();
    batch->sheet.bytes.resize(std::size_t(size));
    return batch->sheet.bytes.data();
}

// Starts the batch on the sheet named `name` with the choices of the page's
// request and its decimal separator: reads the header and the first lot.
EMSCRIPTEN_KEEPALIVE void BatchStart(const char* name, const char* userDecimalSeparator)
{
    SetMessageLanguage(Language::Chinese);
    batch->choices = WindowChoices(PageRequest());
    CsvBatchOptions options;
    options.defaults = batch->choices;
    options.decimalSeparator = DecimalSeparatorFor(userDecimalSeparator);
    options.fromWindow = true;
    try {
        batch->run = std::make_unique<CsvBatchRun>(
            batch->input, name, std::nullopt, options, batch->answer,
            [](const std::string& message) { batch->said.push_back(message); });
    } catch (const std::exception& thrown) {
        batch->error = thrown.what();
    }
}

// Answers at most `records` more records: 1 while records are left, else 0.
EMSCRIPTEN_KEEPALIVE int BatchStep(int records)
{
    if (!batch->run || batch->error)
        return 0;
    try {
        return batch->run->step(std::uint64_t(records)) ? 1 : 0;
    } catch (const std::exception& thrown) {
        batch->error = thrown.what();
        return 0;
    }
}

// How far the batch is: the share of the sheet read, and the rows answered
// in the progress's words.
EMSCRIPTEN_KEEPALIVE double BatchShareRead()
{
    const std::size_t size = batch->sheet.bytes.size();
    return size == 0 ? 1.0 : double(batch->sheet.position()) / double(size);
}
EMSCRIPTEN_KEEPALIVE const char* BatchProgressText()
{
    return Text(
        Say(SheetMessage::BatchProgress, {std::to_string(std::uint64_t(batch->answer.rows))}));
}

// The answer's bytes written since the page last took them.
EMSCRIPTEN_KEEPALIVE const char* BatchAnswerBytes()
{
    return batch->answer.pending.data();
}
EMSCRIPTEN_KEEPALIVE int BatchAnswerSize()
{
    return int(batch->answer.pending.size());
}
EMSCRIPTEN_KEEPALIVE void BatchAnswerTaken()
{
    batch->answer.pending.clear();
}

// Once done: whether the answer is whole (the sheet neither refused nor ended
// by an error), to be offered as a download.
EMSCRIPTEN_KEEPALIVE int BatchAnswered()
{
    return !batch->error && batch->run && !batch->run->summary().refusal ? 1 : 0;
}

// Once done: the notice of what the batch came to, its answer named `answerName`.
EMSCRIPTEN_KEEPALIVE const char* BatchNoticeText(const char* answerName)
{
    if (batch->error)
        return Text(*batch->error);
    return Text(BatchNotice(batch->run->summary(), answerName, batch->choices, batch->said));
}

EMSCRIPTEN_KEEPALIVE void BatchEnd()
{
    batch.reset();
}

// The name of the answer's download for the sheet named `sheet`.
EMSCRIPTEN_KEEPALIVE const char* BatchAnswerName(const char* sheet)
{
    return Text(ProposedAnswerName(sheet));
}

} // extern "C"
