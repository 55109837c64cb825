#include "fee/extended_mpfr.h"

// The intmax_t forms of MPFR's integer functions: a long has only 32 bits on
// some targets (wasm32, 64-bit Windows).
#include <cstdint>
#define MPFR_USE_INTMAX_T
#include <mpfr.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <climits>
#include <cstring>
#include <limits>
#include <optional>

static_assert(sizeof(std::uintmax_t) >= 8, "a whole significand in one integer");

namespace {

constexpr mpfr_prec_t kPrecision = 64;
// The x87 range in MPFR's terms (value = 0.1xxx * 2^e): normal numbers from
// 2^-16382 up to below 2^16384, subnormals down to 2^-16445.
constexpr mpfr_exp_t kMinExponent = -16381 - (kPrecision - 1);
constexpr mpfr_exp_t kMaxExponent = 16384;
// The same for doubles.
constexpr mpfr_exp_t kDoubleMinExponent = -1021 - (53 - 1);
constexpr mpfr_exp_t kDoubleMaxExponent = 1024;

// Rounds a result computed in MPFR's wide default range (with ternary value
// `ternary`) into a format's exponent range, with its subnormals.
void fitRange(mpfr_ptr x, int ternary, mpfr_exp_t minExponent, mpfr_exp_t maxExponent)
{
    // A number normal in the format (as most are) needs no rounding again:
    // the checks below would leave it as it is.
    if (mpfr_regular_p(x) && mpfr_get_exp(x) >= minExponent + mpfr_get_prec(x) - 1 &&
        mpfr_get_exp(x) <= maxExponent)
        return;
    const mpfr_exp_t oldMin = mpfr_get_emin();
    const mpfr_exp_t oldMax = mpfr_get_emax();
    mpfr_set_emin(minExponent);
    mpfr_set_emax(maxExponent);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
}

// The significand's 64 bits in MPFR's limbs, least significant limb first
// (one limb of 64 bits, or two of 32 on wasm32), the top bit set: a number's
// bits are moved in and out directly, with none of the conversions (and the
// allocations) of mpfr_set_uj_2exp and mpfr_get_uj.
constexpr int kLimbBits = int(sizeof(mp_limb_t) * CHAR_BIT);
constexpr int kLimbs = int(kPrecision) / kLimbBits;
static_assert(kLimbs * kLimbBits == kPrecision, "the significand fills its limbs");

std::uint64_t significandOf(mpfr_srcptr x)
{
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x));
    if constexpr (kLimbs == 1) {
        return std::uint64_t(limbs[0]);
    } else {
        std::uint64_t significand = 0;
        for (int i = kLimbs - 1; i >= 0; --i)
            significand = significand << (kLimbBits % 64) | std::uint64_t(limbs[i]);
        return significand;
    }
}

// Sets the finite number `x` (of precision 64) to significand * 2^exponent,
// the significand's top bit set.
void setNormal(mpfr_ptr x, std::uint64_t significand, std::int32_t exponent, bool negative)
{
    auto* limbs = static_cast<mp_limb_t*>(mpfr_custom_get_significand(x));
    for (int i = 0; i < kLimbs; ++i)
        limbs[i] = mp_limb_t(significand >> (i * kLimbBits % 64));
    mpfr_custom_init_set(x, (negative ? -1 : 1) * MPFR_REGULAR_KIND,
                         mpfr_exp_t(exponent) + kPrecision, kPrecision, limbs);
}

void load(mpfr_ptr x, const ExtendedParts& parts)
{
    switch (parts.kind) {
    case ExtendedParts::Kind::NaN:
        mpfr_set_nan(x);
        break;
    case ExtendedParts::Kind::Infinity:
        mpfr_set_inf(x, parts.negative ? -1 : 1);
        break;
    case ExtendedParts::Kind::Zero:
        mpfr_set_zero(x, parts.negative ? -1 : 1);
        break;
    case ExtendedParts::Kind::Finite:
        if (parts.significand >> 63) {
            setNormal(x, parts.significand, parts.exponent, parts.negative);
        } else { // parts given with a significand not shifted to its top
            mpfr_set_uj_2exp(x, parts.significand, parts.exponent, MPFR_RNDN); // exact
            if (parts.negative)
                mpfr_neg(x, x, MPFR_RNDN);
        }
        break;
    }
}

ExtendedParts partsOf(mpfr_srcptr x)
{
    ExtendedParts parts;
    if (mpfr_nan_p(x)) {
        parts.kind = ExtendedParts::Kind::NaN;
        return parts;
    }
    parts.negative = mpfr_signbit(x) != 0;
    if (mpfr_inf_p(x)) {
        parts.kind = ExtendedParts::Kind::Infinity;
    } else if (!mpfr_zero_p(x)) {
        parts.kind = ExtendedParts::Kind::Finite;
        parts.significand = significandOf(x);
        parts.exponent = std::int32_t(mpfr_get_exp(x) - kPrecision);
    }
    return parts;
}

// Twice a significand's bits, for an exact product (GCC's and Clang's own type).
__extension__ typedef unsigned __int128 Wide;

// A result rounded as the x87 rounds it, to nearest with ties to even: its
// significand's 64 bits (the top one set), the bits below them in `rest`
// (the first of them at its top, and any further one set in its last bit),
// its exponent and sign; nothing where it is not well inside the normal
// range, before or after the rounding, which MPFR then computes.
std::optional<ExtendedParts> roundedNormal(std::uint64_t significand, std::uint64_t rest,
                                           std::int64_t exponent, bool negative)
{
    const std::int64_t mpfrExponent = exponent + kPrecision;
    if (mpfrExponent <= kMinExponent + kPrecision || mpfrExponent >= kMaxExponent)
        return std::nullopt;
    constexpr std::uint64_t kHalf = std::uint64_t(1) << 63;
    if (rest > kHalf || (rest == kHalf && (significand & 1))) {
        if (++significand == 0) { // rounded up to the next power of two
            significand = kHalf;
            ++exponent;
        }
    }
    ExtendedParts parts;
    parts.kind = ExtendedParts::Kind::Finite;
    parts.negative = negative;
    parts.significand = significand;
    parts.exponent = std::int32_t(exponent);
    return parts;
}

bool normal(const ExtendedParts& x)
{
    return x.kind == ExtendedParts::Kind::Finite && (x.significand >> 63);
}

// The product, quotient and sum of two normal numbers, computed exactly in
// integers and rounded as above; nothing for any other operands.
std::optional<ExtendedParts> normalProduct(const ExtendedParts& a, const ExtendedParts& b)
{
    if (!normal(a) || !normal(b))
        return std::nullopt;
    const Wide product = Wide(a.significand) * b.significand; // 2^126 to below 2^128
    const int top = int(product >> 127);
    return roundedNormal(std::uint64_t(product >> (63 + top)), std::uint64_t(product) << (1 - top),
                         std::int64_t(a.exponent) + b.exponent + 63 + top,
                         a.negative != b.negative);
}

std::optional<ExtendedParts> normalQuotient(const ExtendedParts& a, const ExtendedParts& b)
{
    if (!normal(a) || !normal(b))
        return std::nullopt;
    const Wide dividend = Wide(a.significand) << 64;
    const Wide quotient = dividend / b.significand; // above 2^63, below 2^65
    const std::uint64_t remainder = std::uint64_t(dividend % b.significand);
    const std::int64_t exponent = std::int64_t(a.exponent) - b.exponent - 64;
    const bool negative = a.negative != b.negative;
    constexpr std::uint64_t kHalf = std::uint64_t(1) << 63;
    if (quotient >> 64) { // its last bit is the first one below
        const std::uint64_t rest = (std::uint64_t(quotient) & 1 ? kHalf : 0) | (remainder != 0);
        return roundedNormal(std::uint64_t(quotient >> 1), rest, exponent + 1, negative);
    }
    // The next bit, from twice the remainder.
    const Wide twice = Wide(remainder) << 1;
    const bool next = twice >= b.significand;
    const bool below = twice != (next ? Wide(b.significand) : Wide(0));
    return roundedNormal(std::uint64_t(quotient), (next ? kHalf : 0) | below, exponent, negative);
}

// The significand's bits of `value` (not zero), its top 64 of them and the
// ones below as roundedNormal takes them, with `sticky` set below them all;
// `exponent` of the value's last bit becomes that of the significand's.
std::optional<ExtendedParts> roundedWide(Wide value, bool sticky, std::int64_t exponent,
                                         bool negative)
{
    const int high = int(value >> 64 ? 127 - __builtin_clzll(std::uint64_t(value >> 64))
                                     : 63 - __builtin_clzll(std::uint64_t(value)));
    const int shift = high - 63;
    if (shift <= 0) // exact
        return roundedNormal(std::uint64_t(value) << -shift, 0, exponent + shift, negative);
    const Wide low = value & ((Wide(1) << shift) - 1);
    std::uint64_t rest;
    if (shift <= 64)
        rest = std::uint64_t(low << (64 - shift));
    else
        rest = std::uint64_t(low >> (shift - 64)) | ((low & ((Wide(1) << (shift - 64)) - 1)) != 0);
    return roundedNormal(std::uint64_t(value >> shift), rest | sticky, exponent + shift, negative);
}

std::optional<ExtendedParts> normalSum(const ExtendedParts& a, const ExtendedParts& b)
{
    if (!normal(a) || !normal(b))
        return std::nullopt;
    // x the larger in magnitude; y shifted to x's last bit, two bits of room
    // above x for a carry, what falls off y kept as a sticky bit.
    const bool aLarger =
        a.exponent != b.exponent ? a.exponent > b.exponent : a.significand >= b.significand;
    const ExtendedParts& x = aLarger ? a : b;
    const ExtendedParts& y = aLarger ? b : a;
    const std::int64_t distance = std::int64_t(x.exponent) - y.exponent;
    const Wide wideX = Wide(x.significand) << 62;
    Wide wideY = 0;
    bool sticky = true;
    if (distance < 126) {
        const Wide shifted = Wide(y.significand) << 62;
        wideY = shifted >> distance;
        sticky = distance > 0 && (shifted & ((Wide(1) << distance) - 1)) != 0;
    }
    const std::int64_t exponent = std::int64_t(x.exponent) - 62;
    if (x.negative == y.negative)
        return roundedWide(wideX + wideY, sticky, exponent, x.negative);
    // What fell off y makes the difference a little less than wideX - wideY.
    const Wide difference = wideX - wideY - (sticky ? 1 : 0);
    if (difference == 0) {
        // An exact zero, positive as the x87 rounds to nearest. (A sticky
        // bit needs y two binades down, and the difference is then large.)
        if (sticky)
            return std::nullopt;
        ExtendedParts zero;
        return zero;
    }
    return roundedWide(difference, sticky, exponent, x.negative);
}

} // namespace

// Runs one MPFR operation on loaded operands and rounds it as the x87 does.
struct MpfrAccess
{
    template<typename Operation>
    static MpfrExtended binary(const MpfrExtended& a, const MpfrExtended& b, Operation operation)
    {
        // A quiet NaN passes through without an error, as on the x87.
        if (a.isNaN())
            return a;
        if (b.isNaN())
            return b;
        MPFR_DECL_INIT(x, kPrecision);
        MPFR_DECL_INIT(y, kPrecision);
        MPFR_DECL_INIT(result, kPrecision);
        load(x, a.m_parts);
        load(y, b.m_parts);
        // The operation runs as an argument, so before fitRange narrows the range. With NaN
        // operands gone, only an invalid operation such as 0 / 0 raises the NaN flag here.
        fitRange(result, operation(result, x, y, MPFR_RNDN), kMinExponent, kMaxExponent);
        return MpfrExtended(partsOf(result));
    }
};

MpfrExtended::MpfrExtended(double value)
{
    // Taken apart from its bits, exactly and without any floating-point
    // operation that could raise a flag in the caller's environment.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    m_parts.negative = (bits >> 63) != 0;
    const int biased = int((bits >> 52) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) {
        m_parts.kind = significand ? ExtendedParts::Kind::NaN : ExtendedParts::Kind::Infinity;
        if (significand)
            m_parts.negative = false;
        return;
    }
    if (biased == 0 && significand == 0) {
        m_parts.kind = ExtendedParts::Kind::Zero;
        return;
    }
    // Subnormals share the smallest normals' scale, 1 - 1075 = -1074, but lack the hidden bit. For
    // 1.0, biased is 1023 and the exponent -52; the shift by 11 gives 2^63 and -63, as partsOf
    // does.
    int exponent = biased == 0 ? -1074 : biased - 1075;
    if (biased != 0)
        significand |= std::uint64_t(1) << 52;
    const int shift = __builtin_clzll(significand);
    m_parts.kind = ExtendedParts::Kind::Finite;
    m_parts.significand = significand << shift;
    m_parts.exponent = exponent - shift;
}

// Every 64-bit integer is exact in 64 bits: its magnitude shifted to the top.
MpfrExtended MpfrExtended::fromInteger(std::int64_t value)
{
    ExtendedParts parts;
    if (value == 0)
        return MpfrExtended(parts);
    parts.kind = ExtendedParts::Kind::Finite;
    parts.negative = value < 0;
    const std::uint64_t magnitude =
        parts.negative ? ~std::uint64_t(value) + 1 : std::uint64_t(value);
    const int shift = __builtin_clzll(magnitude);
    parts.significand = magnitude << shift;
    parts.exponent = -shift;
    return MpfrExtended(parts);
}

MpfrExtended MpfrExtended::fromBinary(std::uint64_t significand, int exponent)
{
    MPFR_DECL_INIT(x, kPrecision);
    const int ternary = mpfr_set_uj_2exp(x, significand, exponent, MPFR_RNDN);
    fitRange(x, ternary, kMinExponent, kMaxExponent);
    return MpfrExtended(partsOf(x));
}

MpfrExtended operator+(const MpfrExtended& a, const MpfrExtended& b)
{
    if (const std::optional<ExtendedParts> sum = normalSum(a.m_parts, b.m_parts))
        return MpfrExtended(*sum);
    return MpfrAccess::binary(a, b, mpfr_add);
}

MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b)
{
    ExtendedParts negated = b.m_parts;
    negated.negative = !negated.negative;
    if (const std::optional<ExtendedParts> difference = normalSum(a.m_parts, negated))
        return MpfrExtended(*difference);
    return MpfrAccess::binary(a, b, mpfr_sub);
}

MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b)
{
    if (const std::optional<ExtendedParts> product = normalProduct(a.m_parts, b.m_parts))
        return MpfrExtended(*product);
    return MpfrAccess::binary(a, b, mpfr_mul);
}

MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b)
{
    if (const std::optional<ExtendedParts> quotient = normalQuotient(a.m_parts, b.m_parts))
        return MpfrExtended(*quotient);
    return MpfrAccess::binary(a, b, mpfr_div);
}

MpfrExtended MpfrExtended::operator-() const
{
    ExtendedParts negated = m_parts;
    if (negated.kind != ExtendedParts::Kind::NaN)
        negated.negative = !negated.negative;
    return MpfrExtended(negated);
}

// Goes through MPFR because the parts would tell -0 from +0; NaN equals nothing, itself included.
bool operator==(const MpfrExtended& a, const MpfrExtended& b)
{
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(y, kPrecision);
    load(x, a.m_parts);
    load(y, b.m_parts);
    return mpfr_equal_p(x, y) != 0;
}

bool operator<(const MpfrExtended& a, const MpfrExtended& b)
{
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(y, kPrecision);
    load(x, a.m_parts);
    load(y, b.m_parts);
    return mpfr_less_p(x, y) != 0;
}

namespace {

// The double nearest a finite number (ties to even), where it is a normal
// double; nothing where the store would overflow or leave a subnormal, which
// MPFR rounds.
std::optional<double> normalDouble(const ExtendedParts& parts)
{
    if (parts.kind != ExtendedParts::Kind::Finite || !(parts.significand >> 63))
        return std::nullopt;
    constexpr int kDropped = 64 - 53;
    std::uint64_t kept = parts.significand >> kDropped;
    const std::uint64_t rest = parts.significand & ((std::uint64_t(1) << kDropped) - 1);
    constexpr std::uint64_t kHalf = std::uint64_t(1) << (kDropped - 1);
    int exponent = parts.exponent + kDropped; // of the kept bits' last one
    if (rest > kHalf || (rest == kHalf && (kept & 1))) {
        ++kept;
        if (kept >> 53) { // rounded up to the next power of two
            kept >>= 1;
            ++exponent;
        }
    }
    const int biased = exponent + 52 + 1023;
    if (biased < 1 || biased > 2046)
        return std::nullopt;
    const std::uint64_t bits = (std::uint64_t(parts.negative) << 63) |
        (std::uint64_t(biased) << 52) | (kept & ((std::uint64_t(1) << 52) - 1));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

double MpfrExtended::toDouble() const
{
    if (isNaN())
        return std::numeric_limits<double>::quiet_NaN();
    if (const std::optional<double> value = normalDouble(m_parts))
        return *value;
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(stored, 53);
    load(x, m_parts);
    fitRange(stored, mpfr_set(stored, x, MPFR_RNDN), kDoubleMinExponent, kDoubleMaxExponent);
    return mpfr_get_d(stored, MPFR_RNDN); // exact
}

MpfrExtended MpfrExtended::abs() const
{
    ExtendedParts magnitude = m_parts;
    magnitude.negative = false;
    return MpfrExtended(magnitude);
}

int MpfrExtended::binaryExponent() const
{
    if (m_parts.kind != ExtendedParts::Kind::Finite)
        return 0;
    // significand / 2^64 lies in [0.5, 1), hence the added 64: 1.0 gives -63 + 64 = 1.
    return m_parts.exponent + int(kPrecision);
}

std::int64_t MpfrExtended::roundToInt64() const
{
    MPFR_DECL_INIT(x, kPrecision);
    load(x, m_parts);
    // A value outside int64 saturates and raises only MPFR's erange flag, which hasErrors does not
    // read.
    return std::int64_t(mpfr_get_sj(x, MPFR_RNDN)); // ties to even
}

MpfrExtended::Environment::Environment()
{
    std::feholdexcept(&m_saved);
    std::fesetround(FE_TONEAREST);
#if defined(__SSE__)
    // Flush-to-zero and denormals-are-zero would change MPFR's doubles.
    _mm_setcsr(_mm_getcsr() & ~0x8040u);
#endif
    clearErrors();
}

MpfrExtended::Environment::~Environment()
{
    // Not feupdateenv, which would raise the stretch's exceptions again in the caller's
    // environment.
    std::fesetenv(&m_saved);
    clearErrors();
}

void MpfrExtended::clearErrors()
{
    mpfr_clear_flags();
}

bool MpfrExtended::hasErrors()
{
    // The flags stay up until cleared, so one check covers several steps. A nonzero finite value
    // divided by zero gives infinity without counting as an error here.
    return mpfr_overflow_p() || mpfr_nanflag_p();
}
