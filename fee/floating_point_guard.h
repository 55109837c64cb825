// Runs a stretch of extended arithmetic in the default environment and reads
// its errors.
#pragma once

#include "fee/extended.h"

namespace fee_detail {

// The compiler knows nothing of the status flags: this makes sure a value has
// been computed (and its flags raised) before the flags are read, or is read
// again after they have been cleared.
template<typename T> inline void settle(T& value)
{
    asm volatile("" : "+m"(value) : : "memory");
}

// Keeps the caller's floating-point environment apart from a stretch of
// arithmetic: on entry the default one (round to nearest, no traps) with
// clear error flags; on the way out, also by an exception, the caller's
// environment with its flags cleared.
class FloatingPointGuard
{
public:
    // Starts a new guarded step whose first operation takes `operands`.
    template<typename... Operands> static void clear(Operands&... operands)
    {
        Extended::clearErrors();
        // Read again after the flags are cleared, so that no operation of the
        // step runs before.
        (settle(operands), ...);
    }
    // True when an operation since the last clear() overflowed or was invalid.
    static bool failed() { return Extended::hasErrors(); }

private:
    Extended::Environment m_environment;
};

} // namespace fee_detail
