#!/usr/bin/python3
"""The real window as a screen reader meets it, through AT-SPI alone.

Starts a display server of its own (Xvfb, or a headless weston for Qt's
Wayland platform), the accessibility bus, and the program with Qt's own
command-line options (which must change nothing); then walks the tree of
accessible objects and checks names, roles and states against the form, does
whole calculations through AT-SPI actions and texts, reads the box of 计算明细
(opened by the fee box's menu keys, on X11), checks that every control
lies inside the window, and ends the program with SIGTERM while the notice
box is open, then a second time while the error report is open (exit code 0
each time).

usage: dbus-run-session -- /usr/bin/python3 window_a11y_test.py ZHONGBIAOFEI
           [--platform xcb|wayland] [--scale FACTOR] [--screenshot FILE.png]
"""
import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

TITLE = "中标服务费计算程序"
PRICE_MESSAGE = "您的输入有错，请核对！"
QT_OPTIONS = ["-reverse", "-qwindowtitle", "XYZ", "-stylesheet"]  # + a style sheet file


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(probe, what, timeout=60.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


# --- the servers -----------------------------------------------------------

class Servers:
    """The display server; stopped on exit."""

    def __init__(self, platform, scale):
        self.processes = []
        self.work = tempfile.mkdtemp(prefix="zhongbiaofei-a11y-")
        os.chmod(self.work, 0o700)
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.work
        self.env["LC_ALL"] = "C.UTF-8"
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        # A screen large enough for the window at twice its size.
        width, height = (1920, 1440) if scale > 1 else (1024, 768)
        if platform == "wayland":
            self.start_weston(width, height)
        else:
            self.start_xvfb(width, height)
        # The accessibility bus and its registry are started by the session
        # bus on the first request (at-spi2-core's D-Bus services), in the
        # session bus's own environment: without this run's runtime folder
        # and display there, the bus's socket would be one in the home folder
        # that every run at the same time shares.
        self.update_activation_environment()

    def update_activation_environment(self):
        names = ("XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY")
        settings = {name: self.env[name] for name in names if name in self.env}
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (settings,)),
                      None, Gio.DBusCallFlags.NONE, -1, None)

    def start(self, command, log=subprocess.DEVNULL, **kwargs):
        process = subprocess.Popen(command, env=self.env, stdout=log, stderr=log, **kwargs)
        self.processes.append(process)
        return process

    def start_xvfb(self, width, height):
        # Xvfb picks a free display itself and writes its number and a newline
        # to -displayfd once it accepts clients. The whole line is read: a
        # reader that stops after the number closes the pipe before the
        # newline, and Xvfb dies of the failed write. A server that ends
        # before it reports (two servers that chose the same display at once)
        # is replaced, up to four times. -noreset: the server would start
        # over when its last client leaves, refusing a program started then.
        log_path = os.path.join(self.work, "xvfb.log")
        for attempt in range(4):
            read_end, write_end = os.pipe()
            with open(log_path, "a") as log:
                xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                         "%dx%dx24" % (width, height), "-nolisten", "tcp", "-noreset"],
                                        pass_fds=(write_end,), stdout=log, stderr=log)
            os.close(write_end)
            with os.fdopen(read_end, "rb") as report:
                ready, _, _ = select.select([report], [], [], 120)
                display = report.readline().decode().strip() if ready else ""
            if display:
                self.processes.append(xvfb)
                self.env["DISPLAY"] = ":" + display
                self.env["QT_QPA_PLATFORM"] = "xcb"
                return
            xvfb.kill()
            xvfb.wait()
        with open(log_path) as log:
            sys.stderr.write(log.read())
        raise Failure("Xvfb did not report a display in 4 attempts")

    def start_weston(self, width, height):
        socket = "wayland-zhongbiaofei"
        self.start(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                    "--width=%d" % width, "--height=%d" % height, "--idle-time=0"])
        wait_for(lambda: os.path.exists(os.path.join(self.work, socket)), "weston's socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["QT_QPA_PLATFORM"] = "wayland"

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


# --- AT-SPI helpers ---------------------------------------------------------

def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:  # gone while it was read, as a closing box is
        return []


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return {state.value_nick for state in node.get_state_set().get_states()}


def find(root, role, name):
    for node in descendants(root):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    raise Failure("no %s named %r" % (role, name))


def text_of(node):
    return node.get_text(0, node.get_character_count())


def action(node, name):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i) == name:
            check(node.do_action(i), "the action %s of %r failed" % (name, node.get_name()))
            return
    raise Failure("%r has no action %s" % (node.get_name(), name))


def extents(node):
    # In Qt's own screen coordinates, which on Wayland are only Qt's idea of
    # where the window is: compare them with the window's, never with the screen.
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.width, box.height


def application_of(process):
    pid = process.pid

    def probe():
        check(process.poll() is None, "the program exited with %s" % process.poll())
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == pid:
                return app
        return None
    return wait_for(probe, "the program on the accessibility bus")


def window_of(app, title):
    def probe():
        for node in children(app):
            if node is not None and node.get_name() == title:
                return node
        return None
    return wait_for(probe, "the window %r" % title)


def modal_box(app):
    """The notice box or error report: a window of the program that is not the main one."""
    def probe():
        for node in children(app):
            if node is not None and node.get_name() != TITLE and node.get_child_count() > 0:
                return node
        return None
    return wait_for(probe, "a message box")


def box_texts(box):
    """What a screen reader can read of a message box: names and label texts."""
    def probe():
        texts = []
        for node in descendants(box):
            try:
                texts.append(node.get_name())
                if node.get_role_name() == "label":
                    texts.append(text_of(node))
            except GLib.Error:  # an icon's label has no text
                pass
        return texts if any(texts) else None
    return wait_for(probe, "the text of the message box")


def box_gone(app):
    wait_for(lambda: all(node is None or node.get_name() == TITLE or node.get_child_count() == 0
                         for node in children(app)), "the message box to close")


# --- the checks -------------------------------------------------------------

def check_tree(window):
    edits = {
        "中标价": {"editable", "enabled"},
        "应收服务费": {"read-only", "enabled"},
    }
    for name, wanted in edits.items():
        got = states(find(window, "text", name))
        check(wanted <= got, "%s: states %s lack %s" % (name, sorted(got), sorted(wanted - got)))
    check("read-only" not in states(find(window, "text", "中标价")), "中标价 is read-only")
    for name in ("汇率", "优惠折扣"):
        check("enabled" not in states(find(window, "text", name)), name + " is not greyed")
    groups = {
        "单位": (["元", "万元"], "万元"),
        "服务类型": (["货物招标", "服务招标", "工程招标"], "货物招标"),
        "投标货币": (["人民币", "美元", "欧元"], "人民币"),
        "是否给予优惠": (["不优惠", "优惠"], "不优惠"),
    }
    for caption, (items, checked) in groups.items():
        group = find(window, "panel", caption)
        radios = [node for node in children(group) if node.get_role_name() == "radio button"]
        check([radio.get_name() for radio in radios] == items,
              "%s holds %s" % (caption, [radio.get_name() for radio in radios]))
        for radio in radios:
            check(("checked" in states(radio)) == (radio.get_name() == checked),
                  "%s: %s checked is wrong" % (caption, radio.get_name()))
            check(any(radio.get_action_name(i) == "Toggle" for i in range(radio.get_n_actions())),
                  radio.get_name() + " has no action")
    for name in ("开始计算", "清零"):
        find(window, "push button", name)
    find(window, "panel", "金额")
    # Qt's -reverse changed nothing: the price's label is still left of its box.
    label = find(window, "label", "中  标  价")
    check(extents(label)[0] < extents(find(window, "text", "中标价"))[0],
          "the window is mirrored")


def check_inside(window, platform, scale, display_env):
    """Every control lies inside the window. Qt reports logical pixels, the
    form's pixels at 96 dpi, whatever the scale: the window is 327x363 in them
    (on Wayland, Qt's own title bar is part of that outer size)."""
    left, top, width, height = extents(window)
    if platform == "xcb":
        check((width, height) == (327, 363), "window is %dx%d logical pixels" % (width, height))
        # On the X server the window is the form's size times the scale.
        geometry = subprocess.run(["xwininfo", "-name", TITLE], env=display_env,
                                  capture_output=True, text=True).stdout
        sizes = {line.split(":")[0].strip(): int(line.split(":")[1]) for line in geometry.splitlines()
                 if line.strip().startswith(("Width:", "Height:"))}
        check(abs(sizes.get("Width", 0) - 327 * scale) <= 1 and
              abs(sizes.get("Height", 0) - 363 * scale) <= 1, "on the X server: %s" % sizes)
    else:
        check(291 <= width <= 327 and 322 <= height <= 363,
              "window is %dx%d logical pixels" % (width, height))
    for node in descendants(window):
        if node.get_role_name() not in ("text", "push button", "radio button", "label", "panel"):
            continue
        x, y, w, h = extents(node)
        x, y = x - left, y - top
        check(w > 0 and h > 0, "%r has no size" % node.get_name())
        check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
              "%s %r at %d,%d %dx%d lies outside the window %dx%d"
              % (node.get_role_name(), node.get_name(), x, y, w, h, width, height))


def calculate(window, app, platform, display_env):
    price = find(window, "text", "中标价")
    fee = find(window, "text", "应收服务费")
    press = find(window, "push button", "开始计算")
    # 100 in dollars, chosen through the radio button's action.
    check(price.set_text_contents("100"), "the price box takes no text")
    action(find(window, "radio button", "美元"), "Toggle")
    rate = find(window, "text", "汇率")
    wait_for(lambda: "enabled" in states(rate), "the rate box to be enabled")
    check(text_of(rate) == "830.00", "the rate box shows %r" % text_of(rate))
    action(press, "Press")
    wait_for(lambda: text_of(fee) == "8.54", "the fee 8.54 (the box shows %r)" % text_of(fee))
    if platform == "xcb":
        read_explanation(app, fee, display_env)

    # A wrong price: the notice box says so, and its OK closes it.
    check(price.set_text_contents("abc"), "the price box takes no text")
    action(press, "Press")
    box = modal_box(app)
    texts = box_texts(box)
    check(PRICE_MESSAGE in texts, "the notice box reads %r" % texts)
    action(find(box, "push button", "OK"), "Press")
    box_gone(app)
    check(text_of(fee) == "8.54", "the fee box changed after a wrong price")

    # An overflow: the error report can be read and closed.
    check(price.set_text_contents("1e305"), "the price box takes no text")
    action(find(window, "radio button", "人民币"), "Toggle")
    action(press, "Press")
    box = modal_box(app)
    texts = box_texts(box)
    check("Floating point overflow." in texts, "the error report reads %r" % texts)
    action(find(box, "push button", "OK"), "Press")
    box_gone(app)


def read_explanation(app, fee, display_env):
    """The box of 计算明细, opened from the fee box's menu by its keys (which Qt's
    menus need: they are not on the bus), read and closed through AT-SPI. On
    X11 alone, where keys can be made."""
    check(fee.grab_focus(), "the fee box takes no focus")
    wait_for(lambda: "focused" in states(fee), "the fee box to have the focus")
    for key in ("Menu", "Up", "Up", "Return"):  # 计算明细… is before the last, 批量计算…
        subprocess.run(["xdotool", "key", key], env=display_env, check=True)
        time.sleep(0.3)
    box = modal_box(app)
    check(box.get_name() == "中标服务费计算", "the box is captioned %r" % box.get_name())
    text = wait_for(lambda: text_of(find(box, "text", "计算明细")) or None, "the box's text")
    check(text.startswith("服务类型：货物招标\n中标价：100 万元（美元，") and
          text.endswith("应收服务费：8.54 万元\n大写：人民币捌万伍仟肆佰元整\n"),
          "the box reads %r" % text)
    action(find(box, "push button", "关闭"), "Press")
    box_gone(app)


def focused_text(dialog):
    """The text box of `dialog` that has the keyboard."""
    def probe():
        for node in descendants(dialog):
            if node is not None and node.get_role_name() == "text" and "focused" in states(node):
                return node
        return None
    return wait_for(probe, "the focused text box of %r" % dialog.get_name())


def answer_sheet(program, app, window, work, display_env):
    """批量计算… from the fee box's menu by its keys: the sheet's path put into
    Qt's own open dialog, the proposed name taken in the save dialog, the
    notice read through AT-SPI, and the answer the same bytes as the command
    line's for the window's choices (goods, 万元, renminbi: as calculate()
    leaves them). On X11 alone, where keys can be made."""
    sheet = os.path.join(work, "lots.csv")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("项目,中标价\n甲,500\n乙,abc\n")
    fee = find(window, "text", "应收服务费")
    check(fee.grab_focus(), "the fee box takes no focus")
    wait_for(lambda: "focused" in states(fee), "the fee box to have the focus")
    for key in ("Menu", "Up", "Return"):  # the menu's last item is 批量计算…
        subprocess.run(["xdotool", "key", key], env=display_env, check=True)
        time.sleep(0.3)
    # The dialogs' file name box has the keyboard: the path goes in through
    # AT-SPI, Return through the keyboard.
    name_box = focused_text(window_of(app, "批量计算"))
    check(name_box.set_text_contents(sheet), "the open dialog's name box takes no text")
    wait_for(lambda: text_of(name_box) == sheet, "the sheet's path in the open dialog")
    subprocess.run(["xdotool", "key", "Return"], env=display_env, check=True)
    proposal = focused_text(window_of(app, "保存计算结果"))
    wait_for(lambda: text_of(proposal) == "lots（服务费）.csv",
             "the proposed name (the save dialog shows %r)" % text_of(proposal))
    subprocess.run(["xdotool", "key", "Return"], env=display_env, check=True)
    answer = os.path.join(work, "lots（服务费）.csv")
    notice = ("已计算 2 个项目，其中 1 个有提示，见“提示”列。结果已保存到 %s。"
              "表中没有服务类型列，按“货物招标”计算。" % answer)
    texts = wait_for(lambda: notice in box_texts(modal_box(app)) and box_texts(modal_box(app)),
                     "the notice of the sheet answered")
    action(find(modal_box(app), "push button", "OK"), "Press")
    box_gone(app)
    calc = os.path.join(os.path.dirname(os.path.abspath(program)), "zhongbiaofei-calc")
    expected = subprocess.run([calc, "--csv", sheet, "--type", "goods", "--unit", "wan",
                               "--currency", "cny"], capture_output=True,
                              env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
    with open(answer, "rb") as f:
        got = f.read()
    check(got == expected, "the answer holds %r, the command line's %r" % (got, expected))
    return texts


def end_with_box_open(program, app, window, price, message):
    """Opens the box that `price` calls for, sends SIGTERM, and returns the
    seconds until the program had exited with code 0."""
    check(find(window, "text", "中标价").set_text_contents(price), "the price box takes no text")
    action(find(window, "push button", "开始计算"), "Press")
    texts = box_texts(modal_box(app))
    check(message in texts, "the box reads %r" % texts)
    start = time.monotonic()
    program.send_signal(signal.SIGTERM)
    try:
        status = program.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("the program runs on 30 s after SIGTERM with the box %r open" % message)
    check(status == 0, "exit code %d after SIGTERM with the box %r open" % (status, message))
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--platform", default="xcb", choices=("xcb", "wayland"))
    parser.add_argument("--scale", type=float, default=1)
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    servers = Servers(args.platform, args.scale)
    program = None
    log_path = os.devnull
    try:
        style_sheet = os.path.join(servers.work, "red.qss")
        with open(style_sheet, "w") as f:
            f.write("* { background: red; font-size: 30px; }\n")
        # The registry is up before the program asks for the bus.
        Atspi.get_desktop(0).get_child_count()
        log_path = os.path.join(servers.work, "program.log")
        log = open(log_path, "w")
        program = servers.start([args.program] + QT_OPTIONS + [style_sheet], log=log)
        app = application_of(program)
        window = window_of(app, TITLE)  # -qwindowtitle changed nothing either
        check_tree(window)
        check_inside(window, args.platform, args.scale, servers.env)
        if args.screenshot and args.platform == "xcb":
            subprocess.run(["import", "-display", servers.env["DISPLAY"], "-window", "root",
                            args.screenshot], check=False)
        calculate(window, app, args.platform, servers.env)
        if args.platform == "xcb":
            answer_sheet(args.program, app, window, servers.work, servers.env)
        # A session that ends sends SIGTERM whatever box is open.
        notice_seconds = end_with_box_open(program, app, window, "abc", PRICE_MESSAGE)
        program = servers.start([args.program], log=log)
        app = application_of(program)
        report_seconds = end_with_box_open(program, app, window_of(app, TITLE), "1e305",
                                           "Floating point overflow.")
        print("window through AT-SPI on %s at scale %g: names, roles, states, 8.54, the boxes, "
              "批量计算 on X11; "
              "SIGTERM with the notice open: exit code 0 in %.2f s, with the error report open: "
              "in %.2f s" % (args.platform, args.scale, notice_seconds, report_seconds))
    except (Failure, GLib.Error) as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        for name, path in (("program", log_path), ("Xvfb", os.path.join(servers.work, "xvfb.log"))):
            if os.path.exists(path):
                with open(path) as output:
                    sys.stderr.write("".join("  %s: %s" % (name, line)
                                             for line in output.readlines()[-40:]))
        return 1
    finally:
        if program is not None and program.poll() is None:
            program.kill()
        servers.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
