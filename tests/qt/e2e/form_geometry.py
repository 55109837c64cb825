#!/usr/bin/python3
"""The centre of a control of the window, in window coordinates, read from the
Designer form: the sum of the positions of the control and of the widgets that
hold it (the form's client area starts at the window's corner).

usage: form_geometry.py FORM.ui OBJECT_NAME   ->   prints "X Y"
       form_geometry.py FORM.ui --outer       ->   prints the window's "X Y WIDTH HEIGHT"
"""
import sys
import xml.etree.ElementTree as ElementTree


def rect_of(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    if rect is None:
        return 0, 0, 0, 0
    return tuple(int(rect.find(side).text) for side in ("x", "y", "width", "height"))


def main():
    form, name = sys.argv[1], sys.argv[2]
    root = ElementTree.parse(form).getroot().find("widget")  # the window itself
    if name == "--outer":
        print(*rect_of(root))
        return
    parents = {child: parent for parent in root.iter() for child in parent}
    widget = next((w for w in root.iter("widget") if w.get("name") == name), None)
    if widget is None:
        sys.exit("no control %s in %s" % (name, form))
    x, y, width, height = rect_of(widget)
    holder = parents.get(widget)
    while holder is not None and holder is not root:
        if holder.tag == "widget":
            holder_x, holder_y, _, _ = rect_of(holder)
            x, y = x + holder_x, y + holder_y
        holder = parents.get(holder)
    print(x + width // 2, y + height // 2)


if __name__ == "__main__":
    main()
