// Random texts for the tests that throw many inputs at the program.
#pragma once

#include <cstdint>
#include <random>
#include <string>

// `count` characters drawn from the `size` characters that start at `first`.
inline std::string RandomCharacters(std::mt19937_64& random, std::uint64_t count, char first,
                                    unsigned size)
{
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i)
        text += char(first + random() % size);
    return text;
}

inline std::string RandomDigits(std::mt19937_64& random, std::uint64_t count)
{
    return RandomCharacters(random, count, '0', 10);
}
