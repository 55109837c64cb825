// Where a window proposes to save the answer of a sheet: beside it, named
// after it, in its format.
#pragma once

#include <string>
#include <string_view>

// <name>（服务费）.<ext> in the folder of `sheet` (a UTF-8 path, its folders
// ended by a slash or a backslash, or a bare file name as a page is given
// it); a .txt sheet is answered as .csv.
//   ProposedAnswerName("D:\\台账\\三月.xlsx") -> "D:\\台账\\三月（服务费）.xlsx"
//   ProposedAnswerName("lots.TXT")            -> "lots（服务费）.csv"
std::string ProposedAnswerName(std::string_view sheet);
