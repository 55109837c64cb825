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
    const wchar_t* imeName; // the input method that an edit asks for, or empty
    bool autoSize; // a label that sizes itself to its caption
};

// A label and the control it names.
struct LabelOf
{
    int label, control;
};

// A control's place in the window's client area: the controls that the form
// puts into a group box stand on the window at the same places.
constexpr Rect PlaceInWindow(std::span<const ControlSpec> controls, int index)
{
    Rect place = controls[std::size_t(index)].place;
    for (int parent = controls[std::size_t(index)].parent; parent != kNoParent;
         parent = controls[std::size_t(parent)].parent) {
        place.left += controls[std::size_t(parent)].place.left;
        place.top += controls[std::size_t(parent)].place.top;
    }
    return place;
}

// Pixels at 96 pixels per inch, as the form gives them, at `dotsPerInch`.
constexpr int ScaledPixels(int pixels, int dotsPerInch)
{
    return int((static_cast<long long>(pixels) * dotsPerInch + 48) / 96);
}

constexpr Rect ScaledTo(Rect place, int dotsPerInch)
{
    return {ScaledPixels(place.left, dotsPerInch), ScaledPixels(place.top, dotsPerInch),
            ScaledPixels(place.width, dotsPerInch), ScaledPixels(place.height, dotsPerInch)};
}

} // namespace form
