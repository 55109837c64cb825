// What the first bytes of a workbook tell of its kind, for both readings of
// a workbook (workbook_input.cpp, workbook_input_absent.cpp).
#pragma once

#include "lots/input.h"

// An OLE2 compound file: Excel 97-2003 (.xls) or WPS (.et).
bool StartsAsOle2(Input& input);
