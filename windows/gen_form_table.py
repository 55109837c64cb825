#!/usr/bin/env python3
"""Writes the Windows window's control table from the Designer form
common/zhongbiaofei.ui, the one description of the window's layout, texts,
initial states and tab order.
usage: gen_form_table.py FORM.ui OUTPUT.h"""
import sys

from form_description import read_form  # on PYTHONPATH, from common/


def wide(s):
    return 'L"%s"' % s.replace("\\", "\\\\").replace('"', '\\"')


def main():
    form_path, output = sys.argv[1], sys.argv[2]
    form = read_form(form_path)
    left, top, width, height = form.geometry
    lines = ["// Generated from %s by windows/gen_form_table.py: edit the form, not this file." %
             "common/zhongbiaofei.ui",
             "#pragma once", "", '#include "windows/form_spec.h"', "", "namespace form {", ""]
    lines.append("inline constexpr FormSpec kForm {%s, %d, %d, %d, %d, %s, %d};" % (
        wide(form.caption), left, top, width, height, wide(form.font_family),
        form.font_point_size))
    lines += ["", "// The controls in the order of creation; a control's place is relative to",
              "// its parent's client area.", "enum Control : int {"]
    lines += ["    %s," % c.name for c in form.controls]
    lines += ["};", "inline constexpr int kControlCount = %d;" % len(form.controls), ""]
    for c in form.controls:
        if c.kind == "RadioGroup":
            lines.append("inline constexpr const wchar_t* k%sItems[] {%s};" % (
                c.name, ", ".join(wide(i) for i in c.items)))
    lines += ["", "inline constexpr ControlSpec kControls[kControlCount] {"]
    for c in form.controls:
        lines.append("    {%s, ControlKind::%s, %s, {%d, %d, %d, %d}, %s, %s, %d, %d, %s, %s, %s, %s}," % (
            wide(c.name), c.kind, c.parent or "kNoParent", *c.geometry, wide(c.caption),
            "k%sItems" % c.name if c.kind == "RadioGroup" else "{}", c.columns, c.item_index,
            "true" if c.enabled else "false", "true" if c.read_only else "false",
            wide(c.ime_name), "true" if c.auto_size else "false"))
    lines += ["};", "", "// The labels that name an edit box, each with its box.",
              "inline constexpr LabelOf kLabels[] {%s};" % ", ".join(
                  "{%s, %s}" % (c.name, c.buddy) for c in form.controls if c.buddy)]
    lines += ["", "// Tab stops in order; a radio group stands for its selected item.",
              "inline constexpr Control kTabOrder[] {%s};" % ", ".join(form.tab_order), "",
              "} // namespace form", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


main()
