#!/usr/bin/env python3
"""Writes the Windows window's control table from the Designer form
ui/zhongbiaofei.ui, the one description of the window's layout, texts,
initial states and tab order.
usage: gen_form_table.py FORM.ui OUTPUT.h"""
import sys
import xml.etree.ElementTree as ET

KINDS = {"QLabel": "Label", "TButton": "Button", "TRadioGroup": "RadioGroup",
         "QGroupBox": "GroupBox", "QLineEdit": "Edit"}


def prop(widget, name):
    return widget.find("property[@name='%s']" % name)


def text(widget, name, default=""):
    p = prop(widget, name)
    return default if p is None else p.find("string").text or ""


def number(widget, name, default):
    p = prop(widget, name)
    return default if p is None else int(p.find("number").text)


def flag(widget, name, default):
    p = prop(widget, name)
    return default if p is None else p.find("bool").text == "true"


def wide(s):
    return 'L"%s"' % s.replace("\\", "\\\\").replace('"', '\\"')


def main():
    form_path, output = sys.argv[1], sys.argv[2]
    root = ET.parse(form_path).getroot()
    form = root.find("widget")
    client = form.find(".//widget[@name='clientArea']")
    rect = prop(form, "geometry").find("rect")
    font = prop(form, "font").find("font")

    controls = []  # (name, kind, parent, geometry, widget)

    def collect(parent_widget, parent_name):
        for w in parent_widget.findall("widget"):
            r = prop(w, "geometry").find("rect")
            geometry = [int(r.find(k).text) for k in ("x", "y", "width", "height")]
            controls.append((w.get("name"), KINDS[w.get("class")], parent_name, geometry, w))
            if w.get("class") == "QGroupBox":
                collect(w, w.get("name"))

    collect(client, None)
    names = [c[0] for c in controls]
    tab_order = [t.text for t in root.find("tabstops").findall("tabstop")]

    lines = ["// Generated from %s by win/gen_form_table.py: edit the form, not this file." %
             "ui/zhongbiaofei.ui",
             "#pragma once", "", '#include "win/form_spec.h"', "", "namespace form {", ""]
    lines.append("inline constexpr FormSpec kForm {%s, %s, %s, %s, %s, %s, %s};" % (
        wide(text(form, "windowTitle")), rect.find("x").text, rect.find("y").text,
        rect.find("width").text, rect.find("height").text, wide(font.find("family").text),
        font.find("pointsize").text))
    lines += ["", "// The controls in the order of creation; a control's place is relative to",
              "// its parent's client area.", "enum Control : int {"]
    lines += ["    %s," % n for n in names]
    lines += ["};", "inline constexpr int kControlCount = %d;" % len(names), ""]
    for name, kind, _, _, w in controls:
        if kind == "RadioGroup":
            items = [s.text for s in prop(w, "items").find("stringlist").findall("string")]
            lines.append("inline constexpr const wchar_t* k%sItems[] {%s};" % (
                name, ", ".join(wide(i) for i in items)))
    lines += ["", "inline constexpr ControlSpec kControls[kControlCount] {"]
    for name, kind, parent, (x, y, width, height), w in controls:
        caption = text(w, "title") if kind in ("RadioGroup", "GroupBox") else text(w, "text")
        items = "k%sItems" % name if kind == "RadioGroup" else "{}"
        lines.append("    {%s, ControlKind::%s, %s, {%d, %d, %d, %d}, %s, %s, %d, %d, %s, %s, %s}," % (
            wide(name), kind, parent if parent else "kNoParent", x, y, width, height, wide(caption),
            items, number(w, "columns", 1), number(w, "itemIndex", -1),
            "true" if flag(w, "enabled", True) else "false",
            "true" if flag(w, "readOnly", False) else "false",
            wide(text(w, "imeName"))))
    lines += ["};", "", "// Tab stops in order; a radio group stands for its selected item.",
              "inline constexpr Control kTabOrder[] {%s};" % ", ".join(tab_order), "",
              "} // namespace form", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


main()
