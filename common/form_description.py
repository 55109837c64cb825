"""The window's form description, common/zhongbiaofei.ui, read for the
generators of the windows that are not built by Qt's uic: the Windows window's
control table and the page's form.
usage: form_description.py --radio-places FORM.ui FONT_HEIGHT
  prints, as JSON, where each radio group of the form puts its items."""
import json
import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass

KINDS = {"QLabel": "Label", "TButton": "Button", "TRadioGroup": "RadioGroup",
         "QGroupBox": "GroupBox", "QLineEdit": "Edit"}


@dataclass
class Control:
    name: str
    kind: str  # one of KINDS' values
    parent: str | None  # the group box it stands in, or None for the window
    geometry: tuple  # left, top, width, height relative to the parent
    caption: str  # the text of a label, button or edit, the title of a group
    items: list  # of a radio group
    columns: int
    item_index: int  # of a radio group, -1 otherwise
    enabled: bool
    read_only: bool
    ime_name: str
    accessible_name: str
    auto_size: bool  # a label that sizes itself to its caption
    buddy: str  # the control that a label names (Qt's buddy), or empty


@dataclass
class Form:
    caption: str
    geometry: tuple  # the outer frame on the screen: left, top, width, height
    font_family: str
    font_point_size: int
    controls: list  # in the order of creation
    tab_order: list  # control names; a radio group stands for its selected item


def _prop(widget, name):
    return widget.find("property[@name='%s']" % name)


def _text(widget, name, kind="string"):
    p = _prop(widget, name)
    return "" if p is None else p.find(kind).text or ""


def _number(widget, name, default):
    p = _prop(widget, name)
    return default if p is None else int(p.find("number").text)


def _flag(widget, name, default):
    p = _prop(widget, name)
    return default if p is None else p.find("bool").text == "true"


def _rect(widget):
    r = _prop(widget, "geometry").find("rect")
    return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))


def read_form(path):
    root = ET.parse(path).getroot()
    window = root.find("widget")
    controls = []

    def collect(parent_widget, parent_name):
        for w in parent_widget.findall("widget"):
            kind = KINDS[w.get("class")]
            items = _prop(w, "items")
            controls.append(Control(
                name=w.get("name"), kind=kind, parent=parent_name, geometry=_rect(w),
                caption=_text(w, "title" if kind in ("RadioGroup", "GroupBox") else "text"),
                items=[s.text for s in items.find("stringlist").findall("string")] if items is not None else [],
                columns=_number(w, "columns", 1), item_index=_number(w, "itemIndex", -1),
                enabled=_flag(w, "enabled", True), read_only=_flag(w, "readOnly", False),
                ime_name=_text(w, "imeName"), accessible_name=_text(w, "accessibleName"),
                auto_size=kind == "Label" and _flag(w, "autoSize", True),
                buddy=_text(w, "buddy", "cstring")))
            if kind == "GroupBox":
                collect(w, w.get("name"))

    collect(window.find(".//widget[@name='clientArea']"), None)
    font = _prop(window, "font").find("font")
    return Form(caption=_text(window, "windowTitle"), geometry=_rect(window),
                font_family=font.find("family").text,
                font_point_size=int(font.find("pointsize").text), controls=controls,
                tab_order=[t.text for t in root.find("tabstops").findall("tabstop")])


def radio_item_place(group_width, group_height, font_height, columns, count, index):
    """Where a radio group puts item `index` of `count`, relative to the group
    whose caption font is `font_height` pixels high: equal-width columns below
    the caption, each filled from the top. The windows' rule
    (common/radio_layout.h), which a test holds this one to."""
    rows = (count + columns - 1) // columns
    top = font_height + 2
    column_width = (group_width - 10) // columns
    row_height = max(1, (group_height - top - 4) // rows)
    return (5 + (index // rows) * column_width, top + (index % rows) * row_height,
            column_width, row_height)


def radio_places(form, font_height):
    """Each radio group's item places, by the group's name."""
    return {c.name: [radio_item_place(c.geometry[2], c.geometry[3], font_height, c.columns,
                                      len(c.items), i) for i in range(len(c.items))]
            for c in form.controls if c.kind == "RadioGroup"}


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "--radio-places":
        sys.exit(__doc__.split("usage: ")[1])
    print(json.dumps(radio_places(read_form(sys.argv[2]), int(sys.argv[3]))))
