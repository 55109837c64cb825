// The decimal separator handed to the fee calculation: the user's, by the fee
// library's rule (DecimalSeparatorFor), one contract for every desktop program
// and the command line, with one implementation per platform, which CMake
// chooses (common/posix/, common/windows/).
#pragma once

// The separator of the user's settings as they stand: on Windows the
// regional settings, read anew at each call (the system tells a program when
// they change, and the next calculation takes the new one); on Linux the C
// library's locale (LC_NUMERIC, from LC_ALL, LC_NUMERIC or LANG), which the
// environment fixes for the process's life and so is read once, without
// changing the process's own locale. A locale the system has not generated
// reads as the C locale, ".".
char UserDecimalSeparator();
