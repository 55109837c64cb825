// The command line of zhongbiaofei-calc.
#pragma once

#include "lots/column_names.h"
#include "lots/encoding.h"
#include "lots/lot.h"
#include "lots/usage_error.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The options as given; values not given are empty.
struct Options
{
    LotValues Lot; // the price and the options that mirror the window
    std::optional<char> Separator;
    std::optional<std::string> CsvFile;
    std::optional<Encoding> CsvEncoding;
    std::optional<std::string> Sheet; // --sheet: a workbook's sheet by name
    std::optional<std::string> OutputFile; // --output: the answer's file
    ColumnOptions Columns; // --column KEY=NAME, by key
    bool AnyColumn = false; // a --column given
    bool Explain = false;
    bool Capitals = false;
    bool Help = false;
    bool Version = false;
};

// A command line that cannot be used; what() says why.

// Reads the arguments after the program name. Options are "--name value" or
// "--name=value", where any unambiguous prefix of a name is that name (as
// getopt_long has it); "-h" is --help; any other argument not starting with
// "--" is the price, so that "-5" and "-." are prices; "--" ends the options.
// An unknown or ambiguous name is said before any value is taken. Throws
// UsageError, whose text shows the user's bytes as ShownText does.
Options ParseOptions(const std::vector<std::string>& arguments);
