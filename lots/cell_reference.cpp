/*
 * Column letters count in base 26 with digits 1 to 26 and no zero, hence the shifts by one.
 */
#include "lots/cell_reference.h"

std::string ColumnLetters(std::size_t column)
{
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters;
}

std::optional<std::size_t> ColumnOfReference(std::string_view reference)
{
    std::size_t column = 0;
    std::size_t i = 0;
    // Stopping after three letters keeps the sum small: "AB7" gives 1 * 26 + 2 = 28, index 27.
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3; ++i)
        column = column * 26 + std::size_t(reference[i] - 'A' + 1);
    if (i == 0)
        return std::nullopt;
    return column - 1;
}
