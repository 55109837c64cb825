// The program's texts, UTF-8 in the fee library, as Qt holds them.
#pragma once

#include <QString>

#include <string_view>

inline QString QtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
