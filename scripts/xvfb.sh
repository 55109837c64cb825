# An Xvfb server of the caller's own, for the tests and benchmarks that need a
# display. Source this file, then:
#   start_xvfb WORK_DIR [SCREEN]   starts Xvfb on a free display and exports DISPLAY
#   stop_xvfb                      stops it and waits until it has exited
#
# Xvfb picks a free display itself and writes its number and a newline to
# -displayfd once it accepts clients. The number is read as a whole line from a
# FIFO: a reader that stops after the number closes the pipe before the
# newline, and Xvfb dies of the failed write. A server that ends before it
# reports (two servers that chose the same display at once) is replaced, up to
# four times. -noreset: by default the server starts over whenever its last
# client leaves, and a client that connects meanwhile (the next browser of a
# test) is refused: "cannot open display".

xvfb_pid=

start_xvfb() {
    local work=$1 screen=${2:-1024x768x24}
    local fifo=$work/xvfb-displayfd log=$work/xvfb.log display attempt
    for attempt in 1 2 3 4; do
        rm -f "$fifo"
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >>"$log" 2>&1 &
        xvfb_pid=$!
        display=
        read -r -t 120 display <"$fifo" || true
        if [ -n "$display" ]; then
            export DISPLAY=":$display"
            return 0
        fi
        stop_xvfb
    done
    cat "$log" >&2
    echo "FAIL: Xvfb did not report a display in 4 attempts" >&2
    return 1
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
