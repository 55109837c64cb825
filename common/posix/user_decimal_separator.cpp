#include "common/posix/user_decimal_separator.h"

#include "fee/fee.h"

#include <langinfo.h>
#include <locale.h>

char UserDecimalSeparator()
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr));
    if (!locale)
        return '.';
    const char* point = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = DecimalSeparatorFor(point ? point : "");
    freelocale(locale);
    return separator;
}
