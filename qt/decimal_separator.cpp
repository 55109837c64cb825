/*
 * Passes Qt's separator on as UTF-8, where a non-ASCII one takes several bytes and so becomes '.'.
 */
#include "qt/decimal_separator.h"

#include "fee/fee.h"

#include <QLocale>

char DecimalSeparatorFor(const QLocale& locale)
{
    return DecimalSeparatorFor(locale.decimalPoint().toStdString());
}

char UserDecimalSeparator()
{
    return DecimalSeparatorFor(QLocale::system());
}
