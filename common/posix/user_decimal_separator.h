// The decimal separator handed to the fee calculation on Linux: one source
// for the Qt window and the command line, the C library's locale (LC_NUMERIC,
// from LC_ALL, LC_NUMERIC or LANG). A locale the system has not generated
// reads as the C locale, ".".
#pragma once

// The separator by the fee library's rule (DecimalSeparatorFor), read once,
// without changing the process's own locale.
char UserDecimalSeparator();
