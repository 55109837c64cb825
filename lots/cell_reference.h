// A cell's place as a workbook names it: its column's letters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The column letters of a column index from 0 (0 -> "A", 27 -> "AB"), and
// the index of the letters that start `reference` ("C5" -> 2), or nullopt.
std::string ColumnLetters(std::size_t column);
std::optional<std::size_t> ColumnOfReference(std::string_view reference);
