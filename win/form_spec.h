// What the control table generated from the Designer form holds.
#pragma once

#include <span>

namespace form {

struct FormSpec
{
    const wchar_t* caption;
    int left, top, width, height; // the outer frame on the screen
    const wchar_t* fontFace;
    int fontPointSize;
};

enum class ControlKind { Label, Button, RadioGroup, GroupBox, Edit };

struct Rect
{
    int left, top, width, height;
};

inline constexpr int kNoParent = -1;

struct ControlSpec
{
    const wchar_t* name;
    ControlKind kind;
    int parent; // a control index, or kNoParent for the window
    Rect place;
    const wchar_t* caption; // the text of a label, button or edit, the title of a group
    std::span<const wchar_t* const> items; // of a radio group
    int columns;
    int itemIndex; // of a radio group, -1 otherwise
    bool enabled;
    bool readOnly;
    int tabIndex; // position in kTabOrder, -1 for no tab stop
    const wchar_t* imeName; // the input method that an edit asks for, or empty
};

} // namespace form
