/*
 * Builds the messages of both exceptions: a rejected text is quoted in its own message, while
 * overflow has a fixed one.
 */
#include "fee/fee.h"

namespace {

std::string convertMessage(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid floating point value");
    return message;
}

} // namespace

EConvertError::EConvertError(std::string_view text) : std::runtime_error(convertMessage(text)) { }

EOverflow::EOverflow() : std::runtime_error("Floating point overflow") { }
