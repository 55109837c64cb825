"""The window's form description, ui/zhongbiaofei.ui, read for the generators
of the windows that are not built by Qt's uic: the Windows window's control
table and the page's form."""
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


def _text(widget, name):
    p = _prop(widget, name)
    return "" if p is None else p.find("string").text or ""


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
                ime_name=_text(w, "imeName"), accessible_name=_text(w, "accessibleName")))
            if kind == "GroupBox":
                collect(w, w.get("name"))

    collect(window.find(".//widget[@name='clientArea']"), None)
    font = _prop(window, "font").find("font")
    return Form(caption=_text(window, "windowTitle"), geometry=_rect(window),
                font_family=font.find("family").text,
                font_point_size=int(font.find("pointsize").text), controls=controls,
                tab_order=[t.text for t in root.find("tabstops").findall("tabstop")])
