/*
 * Computes by unpacking plain parts into short-lived MPFR variables and packing the result back,
 * so an object never owns an MPFR variable. An arithmetic result passes, with the ternary value
 * telling which way it was rounded, through fitRange and then partsOf. Taking a double apart,
 * negation and abs work on the parts alone and leave MPFR's flags as they are. Errors gather in
 * those flags, so a caller clears them, runs its steps and asks hasErrors before the Environment
 * ends.
 */
#include "fee/extended_mpfr.h"

// The intmax_t forms of MPFR's integer functions: a long has only 32 bits on
// some targets (wasm32, 64-bit Windows).
#include <cstdint>
#define MPFR_USE_INTMAX_T
#include <mpfr.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <cstring>
#include <limits>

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
    // The exponent range is MPFR's own state, not x's: left narrowed, it would make later
    // operations overflow or underflow before fitRange sees them.
    const mpfr_exp_t oldMin = mpfr_get_emin();
    const mpfr_exp_t oldMax = mpfr_get_emax();
    mpfr_set_emin(minExponent);
    mpfr_set_emax(maxExponent);
    // A result too large becomes infinity and raises the overflow flag that hasErrors reads. The
    // returned ternary value must reach mpfr_subnormalize, which drops a subnormal's low bits and
    // needs it to avoid rounding twice.
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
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
        mpfr_set_uj_2exp(x, parts.significand, parts.exponent, MPFR_RNDN); // exact
        if (parts.negative)
            mpfr_neg(x, x, MPFR_RNDN);
        break;
    }
}

// Scales |x| to an integer with its top bit set. For 1, MPFR holds binary 0.1 * 2^1, so the
// significand is 2^63 and the stored exponent 1 - 64 = -63.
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
        const mpfr_exp_t exponent = mpfr_get_exp(x);
        MPFR_DECL_INIT(scaled, kPrecision);
        mpfr_mul_2si(scaled, x, kPrecision - exponent, MPFR_RNDN); // exact
        mpfr_abs(scaled, scaled, MPFR_RNDN);
        parts.significand = std::uint64_t(mpfr_get_uj(scaled, MPFR_RNDN));
        parts.exponent = std::int32_t(exponent - kPrecision);
    }
    return parts;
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

MpfrExtended MpfrExtended::fromInteger(std::int64_t value)
{
    MPFR_DECL_INIT(x, kPrecision);
    mpfr_set_sj(x, value, MPFR_RNDN); // exact in 64 bits
    return MpfrExtended(partsOf(x));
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
    return MpfrAccess::binary(a, b, mpfr_add);
}

MpfrExtended operator-(const MpfrExtended& a, const MpfrExtended& b)
{
    return MpfrAccess::binary(a, b, mpfr_sub);
}

MpfrExtended operator*(const MpfrExtended& a, const MpfrExtended& b)
{
    return MpfrAccess::binary(a, b, mpfr_mul);
}

MpfrExtended operator/(const MpfrExtended& a, const MpfrExtended& b)
{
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

double MpfrExtended::toDouble() const
{
    // mpfr_set on a NaN would raise the NaN flag, and hasErrors would then report an error for a
    // quiet NaN.
    if (isNaN())
        return std::numeric_limits<double>::quiet_NaN();
    MPFR_DECL_INIT(x, kPrecision);
    MPFR_DECL_INIT(stored, 53);
    load(x, m_parts);
    // A value that rounds up to 2^1024 has MPFR exponent 1025, above kDoubleMaxExponent, so it
    // becomes infinity with the overflow flag raised.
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
