#include "common/user_decimal_separator.h"

#include "fee/fee.h"

#include <langinfo.h>
#include <locale.h>

namespace {

char separatorOfTheEnvironment()
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr));
    if (!locale)
        return '.';
    const char* point = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = DecimalSeparatorFor(point ? point : "");
    freelocale(locale);
    return separator;
}

} // namespace

char UserDecimalSeparator()
{
    // The environment that names the locale does not change while the program
    // runs (and nothing announces a change on Linux): read once.
    static const char separator = separatorOfTheEnvironment();
    return separator;
}
