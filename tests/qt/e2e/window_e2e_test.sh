#!/usr/bin/env bash
# End to end on a real X server: start the calculator under Xvfb with Qt's own
# command-line options (which must change nothing), type a price, press
# "开始计算", copy the fee out of the read-only fee box through the clipboard,
# open 计算明细… from the fee box's menu by a right click and copy its text
# with 复制 (what zhongbiaofei-calc --explain prints), paste a column of two
# cells through X's clipboard into the price box (its first line is taken),
# close the window and
# check the exit code. Controls are found by their names in the Designer form.
# usage: window_e2e_test.sh ZHONGBIAOFEI CLOSE_WINDOW FORM.ui ZHONGBIAOFEI_CALC [SCREENSHOT.png]
set -euo pipefail
app=$1
close_window=$2
form=$3
calc=$4
screenshot=${5:-}
here=$(dirname "$0")
source "$here/../../../scripts/xvfb.sh"
centre() { /usr/bin/python3 "$here/form_geometry.py" "$form" "$1"; }

work=$(mktemp -d)
cleanup() {
    if [ -n "${app_pid:-}" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && sed "s/^/  app: /" "$work/app.log" >&2
    [ -s "$work/xvfb.log" ] && sed "s/^/  Xvfb: /" "$work/xvfb.log" >&2
    exit 1
}

# A display of its own, whichever number is free.
start_xvfb "$work"

# Qt's options would mirror the window, rename it and paint it red.
echo '* { background: rgb(255, 0, 0); }' >"$work/red.qss"
LC_ALL=C.UTF-8 "$app" -reverse -qwindowtitle XYZ -stylesheet "$work/red.qss" >"$work/app.log" 2>&1 &
app_pid=$!

window=
for _ in $(seq 600); do
    for candidate in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
        if [ "$(xdotool getwindowname "$candidate")" = "中标服务费计算程序" ]; then
            window=$candidate
        fi
    done
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
# Typing goes where the X input focus is: wait until the window has it.
for _ in $(seq 600); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the main window did not take the keyboard focus"

# The outer frame where and as large as the form has it.
geometry=$(xwininfo -id "$window")
read -r left top width height < <(/usr/bin/python3 "$here/form_geometry.py" "$form" --outer)
grep -q "Absolute upper-left X:  $left$" <<<"$geometry" || fail "window not at x $left: $geometry"
grep -q "Absolute upper-left Y:  $top$" <<<"$geometry" || fail "window not at y $top: $geometry"
grep -q "Width: $width$" <<<"$geometry" || fail "window not $width wide: $geometry"
grep -q "Height: $height$" <<<"$geometry" || fail "window not $height high: $geometry"

# The price box has the focus with its "0" selected: typing replaces it.
xdotool type --delay 50 500
# The look is the classic one, not the style sheet's: the window's grey face.
corner=$(import -window "$window" -crop 1x1+2+2 txt:- | tail -n 1)
grep -qi "#ff0000" <<<"$corner" && fail "Qt's -stylesheet option changed the look: $corner"

read -r x y < <(centre BtJisuan)
xdotool mousemove --window "$window" "$x" "$y" click 1   # 开始计算
# Copies the fee box's text until it is $1 (or the time is up): whether it was.
read -r x y < <(centre EdFuwufei)
fee=
fee_box_shows() {
    for _ in $(seq 300); do
        sleep 0.1
        xdotool mousemove --window "$window" "$x" "$y" click 1  # the fee box
        xdotool key ctrl+a ctrl+c
        fee=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$fee" = "$1" ] && return 0
    done
    return 1
}
fee_box_shows 5.9 || fail "fee box shows '$fee', expected '5.9'"

# The fee box's menu by a right click; its item before the last, 计算明细…, opens the box.
xdotool mousemove --window "$window" "$x" "$y" click 3
sleep 0.5
xdotool key Up Up Return
box=
for _ in $(seq 300); do
    for candidate in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$candidate")" = "中标服务费计算" ] && box=$candidate
    done
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "the box of 计算明细 did not appear"
for _ in $(seq 300); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
    sleep 0.1
done
# From its text, Tab goes to 复制, which Space presses, and Enter too (the box
# stays); Escape closes the box.
expected=$("$calc" --explain 500)
copied() {
    local explained=
    for _ in $(seq 100); do
        explained=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$explained" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "$1 on 复制 gave '$explained', expected '$expected'"
}
printf 'clipboard before' | xclip -selection clipboard
xdotool key Tab space
copied Space
printf 'clipboard before' | xclip -selection clipboard
xdotool key Return
copied Enter
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || fail "Enter on 复制 closed the box"
xdotool key Escape
for _ in $(seq 300); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the keyboard did not come back to the main window"

# A column of two spreadsheet cells pasted into the price box: its first line.
read -r px py < <(centre EdZhongbiaojia)
xdotool mousemove --window "$window" "$px" "$py" click 1
xdotool key ctrl+a
printf '3000\n600\n' | xclip -selection clipboard
xdotool key ctrl+v
read -r bx by < <(centre BtJisuan)
xdotool mousemove --window "$window" "$bx" "$by" click 1
fee_box_shows 19.9 || fail "after pasting 3000 and 600 the fee box shows '$fee', expected 19.9"

if [ -n "$screenshot" ]; then
    import -window root -crop 360x400+260+170 "$screenshot"
fi

"$close_window" "$window"
status=0
for _ in $(seq 600); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "window end to end: fee 5.9 for 500, its explanation copied from 计算明细, 19.9 for a pasted column of 3000 and 600, exit code 0"
