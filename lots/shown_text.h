// The user's bytes as a message on a terminal shows them.
#pragma once

#include <string>
#include <string_view>

// `text` as a message may show it on a terminal: printable characters
// (Chinese included) as they are, control characters and bytes that are not
// valid UTF-8 as \xHH.
std::string ShownText(std::string_view text);
