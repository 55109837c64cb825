// One lot: its request from option or cell values, and its calculation.
#pragma once

#include "fee/fee.h"

#include <optional>
#include <stdexcept>
#include <string>

// The values of one lot as given; a value not given takes the window's default.
struct LotValues
{
    std::optional<std::string> Price;
    std::optional<std::string> Type;
    std::optional<std::string> Unit;
    std::optional<std::string> Currency;
    std::optional<std::string> Rate;
    std::optional<std::string> Discount;
};

// A type, unit or currency that is none of the choices; what() says which.
class InvalidChoice : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The request the window would make from these values: 万元, goods, renminbi
// and no discount unless given; the rate is the currency's preset unless given;
// a discount given means "优惠" with that text.
FeeRequest MakeRequest(LotValues values);

// What one lot comes to.
struct LotResult
{
    std::optional<std::string> Fee; // the fee text, as the window shows it
    std::string Message; // the message shown before it, if any
    int Status = 0; // kFeeStatus, kMessageStatus or kOverflowStatus
};

// Calculates one lot, filling `explanation` when it is given (see CalculateFee).
LotResult CalculateLot(const FeeRequest& request, char decimalSeparator,
                       FeeExplanation* explanation = nullptr);
