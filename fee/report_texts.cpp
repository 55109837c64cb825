#include "fee/fee.h"

std::string WithPeriod(std::string message)
{
    // UTF-8: every byte of a multi-byte character sorts after ".".
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

char DecimalSeparatorFor(std::string_view localeSeparator)
{
    if (localeSeparator.size() == 1 && static_cast<unsigned char>(localeSeparator[0]) < 0x80)
        return localeSeparator[0];
    return '.';
}
