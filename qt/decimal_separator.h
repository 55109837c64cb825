// The decimal separator handed to the fee calculation.
#pragma once

class QLocale;

// The locale's decimal separator by the fee library's rule (DecimalSeparatorFor
// of its text): the character when it is one single byte, '.' otherwise.
char DecimalSeparatorFor(const QLocale& locale);

// The user's current separator (QLocale::system()), read anew at each call.
char UserDecimalSeparator();
