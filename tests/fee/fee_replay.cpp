// Prints, for a stream of random requests and values made from a seed, every
// result of the fee library bit for bit: what two builds on different
// extended backends print must be identical.
// usage: fee_replay SEED COUNT
#include "fee/fee.h"
#include "tests/random_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The same bytes on every system: on Windows, LF line ends instead of CR LF.
#ifdef _WIN32
void writeStandardOutputAsBytes()
{
    _setmode(_fileno(stdout), _O_BINARY);
}
#else
void writeStandardOutputAsBytes() { }
#endif

// One engine serves the texts, the indexes and the raw bits, so a draw added, removed or moved
// changes what follows it for the same seed. The standard fixes the output of mt19937_64, which
// makes reducing it with % repeatable everywhere; the standard distributions may differ between
// libraries.
class TextSource
{
public:
    explicit TextSource(std::uint64_t seed) : m_random(seed) { }

    // Remainders 2 and 3 both reach the default branch, so half the texts have a mantissa and
    // exponent, a quarter are edge cases and a quarter are plain digits. Some are unreadable on
    // purpose, such as "abc".
    std::string number()
    {
        static const char* const edges[] = {"1.7976931348623158079369e308",
                                            "1.797693134862315807937e308",
                                            "1e305",
                                            "-1e305",
                                            "1.1897314953572317652e4932",
                                            "1.1897314953572317651e4932",
                                            "1e-4951",
                                            "1e-4940",
                                            "3.9e6",
                                            "830.00",
                                            "960.00",
                                            "85.5",
                                            "80",
                                            "-.",
                                            ".",
                                            "5e",
                                            "1e0005",
                                            "1,000",
                                            "",
                                            "abc",
                                            " 500 ",
                                            "99999999999999999999e-20",
                                            "0.0001"};
        switch (m_random() % 4) {
        case 0:
            return edges[m_random() % std::size(edges)];
        case 1: { // many digits
            // One draw per statement: the order of draws must not depend on
            // the compiler's order of evaluation.
            std::string text = digits(1 + m_random() % 40);
            if (m_random() % 2) {
                // The position runs from 0 to the full length, so the separator may also come
                // first or last.
                const std::size_t at = m_random() % (text.size() + 1);
                const char separator = m_random() % 8 ? '.' : ',';
                text.insert(at, 1, separator);
            }
            return text;
        }
        default: { // a mantissa and a wide exponent
            std::string text = m_random() % 5 ? "" : "-";
            text += digits(1 + m_random() % 20);
            // The added 1 keeps the point behind the first character: "-5" can become "-.5" or
            // "-5.", but never ".-5".
            text.insert(m_random() % text.size() + 1, ".");
            // The cast must come before the subtraction, which would wrap around in unsigned
            // arithmetic. Exponents run from -4900 to 4899.
            return text + "e" + std::to_string(int(m_random() % 9800) - 4900);
        }
        }
    }

    // Gives 0 to count - 1; count must not be zero.
    std::uint64_t pick(std::uint64_t count) { return m_random() % count; }
    std::uint64_t bits() { return m_random(); }

private:
    std::string digits(std::uint64_t count) { return RandomDigits(m_random, count); }

    std::mt19937_64 m_random;
};

// Prints the exact parts instead of a rounded decimal, so a difference in the last bit shows, and
// so does the sign of a zero. The cast matches %llx where uint64_t is another type of the same
// width.
void printParts(const Extended& value)
{
    const ExtendedParts parts = value.parts();
    std::printf(" %d %d %016llx %d", int(parts.kind), int(parts.negative),
                static_cast<unsigned long long>(parts.significand), parts.exponent);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
        return 64;
    }
    writeStandardOutputAsBytes();
    FillFeeRates();
    TextSource source(std::strtoull(argv[1], nullptr, 10));
    const long count = std::strtol(argv[2], nullptr, 10);
    for (long n = 0; n < count; ++n) {
        FeeRequest request;
        // All fields are drawn before anything is calculated, one per statement, so neither an
        // exception nor a differing result can shift the random sequence.
        request.PriceText = source.number();
        request.UnitIndex = int(source.pick(2));
        request.ServiceType = int(source.pick(3));
        request.CurrencyIndex = int(source.pick(3));
        request.RateText = source.number();
        request.DiscountIndex = int(source.pick(2));
        request.DiscountText = source.number();
        const char separator = source.pick(4) ? '.' : ',';

        std::printf("%ld", n);
        // Nothing is printed in this block until CalculateFee has returned, so an overflow leaves
        // only its own mark on the line.
        try {
            const FeeOutcome outcome = CalculateFee(request, separator);
            for (const std::string& message : outcome.Messages)
                std::printf(" [%s]", message.c_str());
            std::printf(" fee=%s", outcome.FeeText ? outcome.FeeText->c_str() : "none");
        } catch (const EOverflow&) {
            std::printf(" EOverflow");
        }
        // The price is read again by itself to show its full extended value, which the fee text
        // would hide.
        try {
            printParts(NumberFromText(request.PriceText, separator));
        } catch (const EConvertError&) {
            std::printf(" rejected");
        }
        // Drawn in every round, whatever happened above, to keep later rounds in step. Random bits
        // used as a double reach every exponent, subnormals included.
        const std::uint64_t bits = source.bits();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Bit patterns that are infinities or NaNs are left out, and the line then ends without
        // this field.
        if (std::isfinite(value))
            std::printf(" %s", TextFromNumber(value).c_str());
        std::printf("\n");
    }
    return 0;
}
