#include "common/user_decimal_separator.h"

#include "common/windows/wide_text.h"
#include "fee/fee.h"

#include <windows.h>

char UserDecimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0)
        return '.';
    return DecimalSeparatorFor(Utf8FromWide(separator));
}
