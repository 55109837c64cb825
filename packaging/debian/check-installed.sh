#!/usr/bin/env bash
# Runs inside the clean system of test-install.sh: installs the packages from
# /tmp/debs with apt and checks them, printing each command and its output.
# usage: check-installed.sh VERSION UPGRADE_VERSION
set -euo pipefail
version=$1
upgrade=$2
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
cd /tmp/debs

step() {
    echo "\$ $*"
    "$@" 2>&1 | sed 's/^/  /'
    return "${PIPESTATUS[0]}"
}
# A step whose output is long: the command, then its last line.
quiet_step() {
    echo "\$ $*"
    "$@" >/tmp/step.log 2>&1 || { cat /tmp/step.log; return 1; }
    tail -n 1 /tmp/step.log | sed 's/^/  /'
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

quiet_step apt-get install -y -q "./zhongbiaofei_${version}_amd64.deb" "./zhongbiaofei-calc_${version}_amd64.deb"
step dpkg-query -W zhongbiaofei zhongbiaofei-calc

fee=$(zhongbiaofei-calc 500)
step zhongbiaofei-calc 500
[ "$fee" = "5.9" ] || fail "zhongbiaofei-calc 500 printed '$fee'"

quiet_step apt-get install -y -q --no-install-recommends man-db desktop-file-utils appstream
page=$(MANPAGER=cat MANWIDTH=80 man zhongbiaofei-calc 2>&1)
step bash -c 'MANPAGER=cat MANWIDTH=80 man zhongbiaofei-calc | sed -n 1,8p'
grep -q -- "--csv" <<<"$page" || fail "man zhongbiaofei-calc does not render"
MANPAGER=cat man zhongbiaofei >/dev/null 2>&1 || fail "man zhongbiaofei does not render"
# A Chinese user's man and --help are Chinese: asked for with LC_ALL, which
# this script sets for the rest (man looks for a page in the user's language
# only where the locale is on the system).
quiet_step apt-get install -y -q --no-install-recommends locales
quiet_step localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
step bash -c 'LC_ALL=zh_CN.UTF-8 MANPAGER=cat MANWIDTH=80 man zhongbiaofei-calc | sed -n 1,4p'
LC_ALL=zh_CN.UTF-8 MANPAGER=cat man zhongbiaofei-calc 2>&1 | grep -q "计算招标代理机构" ||
    fail "man zhongbiaofei-calc under LC_ALL=zh_CN.UTF-8 is not the Chinese page"
[[ $(LC_ALL=zh_CN.UTF-8 zhongbiaofei-calc --help | sed -n 1p) == 用法：* ]] ||
    fail "zhongbiaofei-calc --help under LC_ALL=zh_CN.UTF-8 is not Chinese"

# Bash completes the options and their values once bash-completion is there.
quiet_step apt-get install -y -q --no-install-recommends bash-completion
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion
    COMP_LINE="zhongbiaofei-calc --type s"; COMP_POINT=${#COMP_LINE}
    COMP_WORDS=(zhongbiaofei-calc --type s); COMP_CWORD=2
    _completion_loader zhongbiaofei-calc
    "$(complete -p zhongbiaofei-calc | sed "s/.*-F \([^ ]*\) .*/\1/")" zhongbiaofei-calc s --type
    echo "${COMPREPLY[*]}"')
echo "\$ bash completion of 'zhongbiaofei-calc --type s'"
echo "  $completion"
[ "$completion" = "services" ] || fail "bash completes 'zhongbiaofei-calc --type s' to '$completion'"

# The window, on Qt's offscreen platform, ends like a session's program.
# SIGTERM is sent once the program catches it (bit 15 of SigCgt), that is
# once its window is made.
echo "\$ QT_QPA_PLATFORM=offscreen zhongbiaofei & kill -TERM once it catches SIGTERM; wait"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp zhongbiaofei >/tmp/window.log 2>&1 &
window=$!
catches_sigterm() {
    local mask
    mask=$(sed -n 's/^SigCgt:\s*//p' "/proc/$window/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
for _ in $(seq 600); do
    catches_sigterm && break
    kill -0 "$window" 2>/dev/null || break
    sleep 0.1
done
catches_sigterm || { cat /tmp/window.log; fail "the window did not come up within 60 s"; }
kill -TERM "$window"
status=0
timeout 60 tail --pid="$window" -f /dev/null || true
wait "$window" || status=$?
echo "  exit code $status"
[ "$status" -eq 0 ] || { cat /tmp/window.log; fail "the window exited with $status after SIGTERM"; }

step desktop-file-validate /usr/share/applications/org.zhongbiaofei.Zhongbiaofei.desktop
step appstreamcli validate --no-net /usr/share/metainfo/org.zhongbiaofei.Zhongbiaofei.metainfo.xml
icon=$(sed -n 's/^Icon=//p' /usr/share/applications/org.zhongbiaofei.Zhongbiaofei.desktop)
step ls /usr/share/icons/hicolor/48x48/apps/"$icon".png /usr/share/icons/hicolor/scalable/apps/"$icon".svg

# An upgrade with apt, as a new version arrives.
quiet_step apt-get install -y -q "./zhongbiaofei_${upgrade}_amd64.deb" "./zhongbiaofei-calc_${upgrade}_amd64.deb"
step dpkg-query -W zhongbiaofei zhongbiaofei-calc
[ "$(dpkg-query -W -f='${Version}' zhongbiaofei)" = "$upgrade" ] || fail "the upgrade did not install"
[ "$(zhongbiaofei-calc 500)" = "5.9" ] || fail "zhongbiaofei-calc broke in the upgrade"

# A purge leaves no file of the packages behind.
files=$(dpkg-query -L zhongbiaofei zhongbiaofei-calc | sort -u)
quiet_step apt-get purge -y -q zhongbiaofei zhongbiaofei-calc
left=""
while read -r path; do
    [ -f "$path" ] && left+="$path "
done <<<"$files"
[ -z "$left" ] || fail "left behind after the purge: $left"
[ -z "$(dpkg-query -W -f='${Status}' zhongbiaofei 2>/dev/null | grep -v 'not-installed' || true)" ] ||
    fail "zhongbiaofei is still known to dpkg"
echo "\$ (every file of both packages) -> gone after apt purge"
