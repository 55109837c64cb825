// The shape of a table of messages in both languages: one row for each value
// of its enum, in the enum's order, which the table's owner holds with
// static_assert(EveryMessageInItsPlace(table)). The batch's messages and the
// command line's own are two such tables.
#pragma once

#include "lots/messages.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

template<typename Enum> struct MessageTexts
{
    Enum message;
    std::string_view english;
    std::string_view chinese;
};

template<typename Enum, std::size_t N>
constexpr bool EveryMessageInItsPlace(const MessageTexts<Enum> (&table)[N])
{
    if (N != std::size_t(Enum::Count))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].message != Enum(i))
            return false;
    }
    return true;
}

// The row of `message` in the language chosen (MessageLanguage), each "{N}"
// replaced by values[N].
template<typename Enum, std::size_t N>
std::string SayFrom(const MessageTexts<Enum> (&table)[N], Enum message,
                    std::initializer_list<std::string_view> values)
{
    const MessageTexts<Enum>& texts = table[std::size_t(message)];
    return FormattedMessage(MessageLanguage() == Language::Chinese ? texts.chinese : texts.english,
                            values);
}
