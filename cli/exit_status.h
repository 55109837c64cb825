// The exit statuses of zhongbiaofei-calc.
#pragma once

#include <sysexits.h>

// Statuses of one lot, as the window's outcomes are.
constexpr int kFeeStatus = 0; // a fee, also after a discount message
constexpr int kMessageStatus = 1; // a price or rate message, or a choice not known
constexpr int kOverflowStatus = 2; // "Floating point overflow."

// The status that tells more of a batch: EX_IOERR, then EX_NOINPUT,
// EX_DATAERR, an overflow, a message, a fee.
constexpr int WorseStatus(int a, int b)
{
    constexpr int kOrder[] = {EX_IOERR, EX_NOINPUT, EX_DATAERR, kOverflowStatus, kMessageStatus};
    for (const int status : kOrder) {
        if (a == status || b == status)
            return status;
    }
    return a > b ? a : b;
}
