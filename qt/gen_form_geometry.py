#!/usr/bin/env python3
"""Writes the Qt window's outer frame from the form description: its place on
the screen and its size, title bar included (uic sets only the client area).
usage: gen_form_geometry.py FORM.ui OUTPUT.h"""
import sys

from form_description import read_form  # on PYTHONPATH, from common/


def main():
    form_path, output = sys.argv[1], sys.argv[2]
    left, top, width, height = read_form(form_path).geometry
    text = "\n".join([
        "// Generated from common/zhongbiaofei.ui by qt/gen_form_geometry.py: edit the form, not this file.",
        "#pragma once", "", "#include <QPoint>", "#include <QSize>", "",
        "inline constexpr QPoint kOuterPosition(%d, %d);" % (left, top),
        "inline constexpr QSize kOuterSize(%d, %d);" % (width, height), ""])
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


main()
