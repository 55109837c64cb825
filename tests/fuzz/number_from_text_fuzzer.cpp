// NumberFromText on any bytes: a rejection is an EConvertError naming the text;
// an accepted text gives a finite value, which TextFromNumber writes and
// NumberFromText reads back to the same 15 digits.
#include "fee/fee.h"
#include "tests/fuzz/fuzz_checks.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = data[0] % 2 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Extended value;
    try {
        value = NumberFromText(text, separator);
    } catch (const EConvertError& error) {
        const std::string expected =
            "'" + std::string(text) + "' is not a valid floating point value";
        FUZZ_CHECK(std::string(error.what()) == expected.substr(0, expected.find('\0')));
        return 0;
    }
    FUZZ_CHECK(!value.isNaN() && !value.isInfinite());
    // Fifteen digits are a fixed point of writing and reading, wherever the
    // format has more than 15 digits (not among the subnormals).
    if (value.binaryExponent() < -16300)
        return 0;
    const std::string written = TextFromNumber(value, separator);
    const std::string again = TextFromNumber(NumberFromText(written, separator), separator);
    FUZZ_CHECK(written == again);
    return 0;
}
