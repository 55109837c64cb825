// The total of the fees of a sheet's lots, as its total rows show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The exact decimal sum of fee texts: the sum of the figures as they are
// shown, not of the doubles behind them, so that it is what the office's own
// addition of the column gives.
class FeeTotal
{
public:
    // Adds a fee text as TextFromNumber writes it (an optional "-", digits with
    // at most one `decimalSeparator`, an optional exponent "E" and an integer);
    // false, adding nothing, for a text in no such form ("INF", "NAN").
    bool add(std::string_view feeText, char decimalSeparator);
    // Adds the fees of `other`.
    void addAll(const FeeTotal& other);

    // The sum written as TextFromNumber writes a fee: rounded to 15
    // significant digits (a half away from zero), trailing zeros dropped,
    // positional for a decimal exponent from -3 to 15, else "d.dddE<n>"; "0"
    // for no fees or a sum of zero.
    //   "0.1" + "0.2"                    -> "0.3"
    //   "999999999999999" + "0.5"        -> "1E15"
    //   "1.5E-6" + "1.5E-6"              -> "3E-6"
    std::string text(char decimalSeparator) const;

    void clear();

private:
    // m_counts[i] counts units of 10^(m_lowest + i), of either sign, uncarried.
    std::vector<std::int64_t> m_counts;
    int m_lowest = 0;
};
