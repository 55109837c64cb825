// TextFromNumber on any finite double: no "+", no thousands separator, no
// trailing zero after the separator, no separator at the end, and the text
// read back lies within one unit of the 15th significant digit.
#include "fee/fee.h"
#include "tests/fuzz/fuzz_checks.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const char separator = data[8] % 2 ? ',' : '.';
    const char other = separator == '.' ? ',' : '.';
    const std::string text = TextFromNumber(value, separator);

    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(text.find('+') == std::string::npos);
    FUZZ_CHECK(text.find(other) == std::string::npos);
    const std::size_t exponentAt = text.find('E');
    const std::string mantissa = text.substr(0, exponentAt);
    FUZZ_CHECK(mantissa.back() != separator);
    if (mantissa.find(separator) != std::string::npos)
        FUZZ_CHECK(mantissa.back() != '0');
    FUZZ_CHECK(text.find(separator) == text.rfind(separator));

    const Extended readBack = NumberFromText(text, separator);
    if (value == 0) {
        FUZZ_CHECK(text == "0" && readBack == 0);
        return 0;
    }
    // One unit of the 15th significant digit, with room for the reading's own
    // rounding; in extended precision, since the text of a value near the top
    // of the doubles may read as a value beyond them.
    const int leadingExponent = int(std::floor(std::log10(std::fabs(value))));
    const Extended unit = NumberFromText("1e" + std::to_string(leadingExponent - 14));
    FUZZ_CHECK((readBack - Extended(value)).abs() <= unit * Extended(1.0000001));
    return 0;
}
