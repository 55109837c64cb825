// Runs a stretch of extended arithmetic in the default environment and reads
// its errors.
#pragma once

#include "fee/extended.h"

namespace fee_detail {

// Keeps the caller's floating-point environment apart from a stretch of
// arithmetic: on entry the default one (round to nearest, no traps) with
// clear error flags; on the way out, also by an exception, the caller's
// environment with its flags cleared.
class FloatingPointGuard
{
public:
    // Starts a new guarded step.
    static void clear() { Extended::clearErrors(); }
    // True when an operation since the last clear() overflowed or was invalid.
    static bool failed() { return Extended::hasErrors(); }

private:
    Extended::Environment m_environment;
};

// The compiler knows nothing of the status flags: this makes sure a value has
// been computed (and its flags raised) before the flags are read.
template<typename T> inline void settle(T& value)
{
    asm volatile("" : "+m"(value) : : "memory");
}

} // namespace fee_detail
