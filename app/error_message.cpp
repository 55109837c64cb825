#include "app/error_message.h"

std::string WithPeriod(std::string message)
{
    // UTF-8: every byte of a multi-byte character sorts after ".".
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
