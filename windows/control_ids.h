// The child-window ids of the form's controls, for the window and for the
// programs that drive it in tests. None is 1 or 2, which the dialog manager
// sends as IDOK and IDCANCEL.
#pragma once

#include "windows/form_table.h"

constexpr int ControlId(form::Control control)
{
    return 100 + int(control);
}

// Item `index` of a radio group.
constexpr int RadioItemId(form::Control group, int index)
{
    return 1000 + 10 * int(group) + index;
}
