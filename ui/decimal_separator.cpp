/*
 * Narrows a Qt locale's decimal point to one ASCII char.
 */
#include "ui/decimal_separator.h"

#include <QLocale>

char DecimalSeparatorFor(const QLocale& locale)
{
    const QString separator = locale.decimalPoint();
    if (separator.size() == 1 && separator.front().unicode() < 0x80)
        return char(separator.front().unicode());
    // Also covers an empty or longer separator; U+066B fails the 0x80 test.
    return '.';
}

char UserDecimalSeparator()
{
    return DecimalSeparatorFor(QLocale::system());
}
