#!/usr/bin/env python3
"""Writes the template of the calculator's page, everything of the page but its
fee module: the form of the form description as HTML controls placed at its
pixels, its style and the form's behaviour; the application's title and icon
for the browser's tab; the licence and the third-party notices; and a content
security policy that admits those scripts, that style and that icon alone.
The module and its hash go into the slots @MODULE@ and @MODULE_HASH@
(assemble_page.py), so that the page can be made again from a relinked module.
usage: gen_page.py TITLE ICON.png FACTS.json FORM.ui PAGE.html.in PAGE.css FORM.js
                   LICENSE NOTICES.txt OUTPUT.html.template"""
import base64
import html
import json
import sys

from assemble_page import source_hash  # beside this script
from form_description import radio_places, read_form  # on PYTHONPATH, from common/

# The frame that the page draws around the client area, as the classic
# Windows frame of a sizeable window takes it from the outer size.
FRAME = 4
CAPTION = 19


def control_html(form, control, facts):
    name, text = control.name, html.escape(control.caption)
    disabled = "" if control.enabled else " disabled"
    if control.kind == "Label":
        return '<span id="%s" class="label%s">%s</span>' % (name, disabled, text)
    if control.kind == "Button":
        return '<button type="button" id="%s">%s</button>' % (name, text)
    if control.kind == "Edit":
        return ('<input type="text" id="%s" value="%s" aria-label="%s" autocomplete="off"'
                ' spellcheck="false"%s%s>' % (name, html.escape(control.caption),
                                              html.escape(control.accessible_name),
                                              " readonly" if control.read_only else "", disabled))
    title = '<span class="title" id="%s-title">%s</span>' % (name, text)
    if control.kind == "GroupBox":
        children = "\n".join(control_html(form, c, facts) for c in form.controls
                              if c.parent == name)
        return ('<div id="%s" class="group" role="group" aria-labelledby="%s-title">%s\n%s\n</div>'
                % (name, name, title, children))
    items = "".join(
        '<label><input type="radio" name="%s" value="%d"%s%s>%s</label>' % (
            name, index, " checked" if index == control.item_index else "",
            currency_data(facts, index) if name == "RdHuobi" else "", html.escape(item))
        for index, item in enumerate(control.items))
    return ('<div id="%s" class="group" role="radiogroup" aria-labelledby="%s-title">%s%s</div>'
            % (name, name, title, items))


def currency_data(facts, index):
    """The rate and the rate box's caption that a currency item brings."""
    return ' data-rate="%s" data-rate-caption="%s"' % (
        html.escape(facts["ratePresets"][index]), html.escape(facts["rateCaptions"][index]))


def geometry_css(form):
    width, height = form.geometry[2:]
    font_pixels = form.font_point_size * 96 // 72  # the font's height at 96 dots per inch
    rules = [".window{width:%dpx;height:%dpx;padding:%dpx}" % (
                 width - 2 * FRAME, height - 2 * FRAME, FRAME - 1),
             ".caption{height:%dpx;line-height:%dpx}" % (CAPTION, CAPTION),
             "body{font-size:%dpx}" % font_pixels]
    for c in form.controls:
        x, y, w, h = c.geometry
        rules.append("#%s{left:%dpx;top:%dpx;width:%dpx;height:%dpx}" % (c.name, x, y, w, h))
    # The radio items where the windows put them.
    for name, places in radio_places(form, font_pixels).items():
        for index, (x, y, w, h) in enumerate(places):
            rules.append("#%s>label:nth-of-type(%d){left:%dpx;top:%dpx;width:%dpx;height:%dpx}"
                         % (name, index + 1, x, y, w, h))
    return "\n".join(rules)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    (title, icon_png, facts_json, form_path, template, css, form_js, licence, notices,
     output) = sys.argv[1:11]
    form = read_form(form_path)
    with open(facts_json, encoding="utf-8") as f:
        facts = json.load(f)
    with open(icon_png, "rb") as f:
        icon = "data:image/png;base64," + base64.b64encode(f.read()).decode()
    style = read(css) + geometry_css(form)
    script = read(form_js)
    # Nothing may be fetched or sent, only these scripts and this style run, and
    # the one image is the icon the page holds.
    policy = ("default-src 'none'; script-src @MODULE_HASH@ %s 'wasm-unsafe-eval'; style-src %s; "
              "img-src data:; base-uri 'none'; form-action 'none'" % (
                  source_hash(script), source_hash(style)))
    controls = "\n".join(control_html(form, c, facts) for c in form.controls if c.parent is None)
    page = read(template)
    for key, value in (("@POLICY@", policy), ("@TITLE@", html.escape(title)), ("@ICON@", icon),
                       ("@CAPTION@", html.escape(form.caption)),
                       ("@EXPLANATION_TITLE@", html.escape(facts["explanationTitle"][0])),
                       # 批量计算… is a menu item in the windows; the page's link opens a section.
                       ("@BATCH_TITLE@", html.escape(facts["batchItem"][0].rstrip("…"))),
                       ("@SHEET_FILES@", html.escape(facts["sheetFiles"][0])),
                       ("@SHEET_ACCEPT@", html.escape(",".join(
                           pattern.lstrip("*") for pattern in facts["sheetFiles"][1].split()))),
                       ("@TAB_ORDER@", " ".join(form.tab_order)), ("@CONTROLS@", controls),
                       ("@STYLE@", style), ("@SCRIPT@", script),
                       ("@LICENCES@", html.escape(read(licence) + "\n\n" + read(notices)))):
        page = page.replace(key, value)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


main()
