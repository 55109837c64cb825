// Where an answered sheet goes, in pieces: a file, a console, memory, a
// window's save. The batch writes its bytes, says when the bytes so far
// should go out (before a read that may wait), and tells the encoding of
// what follows (for a console that shows the bytes as text).
#pragma once

#include "lots/encoding.h"

#include <string_view>

class AnswerSink
{
public:
    virtual ~AnswerSink() = default;
    virtual void write(std::string_view bytes) = 0;
    virtual void flush() = 0;
    virtual void setEncoding(Encoding encoding) = 0;
};
