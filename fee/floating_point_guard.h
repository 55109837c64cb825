// Runs a stretch of extended arithmetic in the default environment and reads
// its errors from the status flags.
#pragma once

#include <cfenv>

namespace fee_detail {

// Saves the caller's floating-point environment, switches to the default one
// (round to nearest, 64-bit x87 precision, every trap masked) with the flags
// cleared, and on destruction restores the caller's environment with the
// flags cleared. Also on the way out of an exception.
class FloatingPointGuard
{
public:
    FloatingPointGuard()
    {
        std::feholdexcept(&m_saved);
        std::fesetenv(FE_DFL_ENV);
    }
    ~FloatingPointGuard()
    {
        std::fesetenv(&m_saved);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

    // Starts a new guarded step.
    static void clear() { std::feclearexcept(FE_ALL_EXCEPT); }
    // True when an operation since the last clear() overflowed or was invalid.
    static bool failed() { return std::fetestexcept(FE_OVERFLOW | FE_INVALID) != 0; }

private:
    std::fenv_t m_saved;
};

// The compiler knows nothing of the status flags: this makes sure a value has
// been computed (and its flags raised) before the flags are read.
template<typename T> inline void settle(T& value)
{
    asm volatile("" : "+m"(value) : : "memory");
}

} // namespace fee_detail
