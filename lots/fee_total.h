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
    // A fee of at most this many digits is added as one integer figure.
    static constexpr std::size_t kWholeDigits = 17;

    // Adds `figure` units of 10^lowest to their sum.
    void addFigure(std::int64_t figure, int lowest);
    // Adds the digits of `value` units of 10^lowest to m_counts.
    void addToCounts(std::int64_t value, int lowest);
    // Moves the sums of figures into m_counts.
    void settle();

    // m_counts[i] counts units of 10^(m_lowest + i), of either sign, uncarried.
    std::vector<std::int64_t> m_counts;
    int m_lowest = 0;
    // m_sums[i] sums the figures whose last digit counts 10^(m_sumsLowest + i):
    // one addition a fee, where most fees have one of a few such powers.
    std::vector<std::int64_t> m_sums;
    int m_sumsLowest = 0;
};
