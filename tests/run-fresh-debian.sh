#!/usr/bin/env bash
# Runs a command of the README on a really fresh Debian 12, as a newcomer
# would: a minimal system made with mmdebstrap (minbase, git and the CA
# certificates alone), this machine's apt sources and certificates given to
# it, a clone of this work tree in /work/main with ../shared beside it (where
# there is one), and the command run as root with an empty environment.
# Takes an hour or more: every package of the builds and tests is installed.
# usage: tests/run-fresh-debian.sh [COMMAND]   (default: CI=true bash .ci/run)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/machine-apt.sh
ensure_packages mmdebstrap
command=${1:-CI=true bash .ci/run}

work=$(mktemp -d /var/tmp/fresh-debian.XXXXXX)
root=$work/root
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}" || true; done
    # Never a removal through a mount that is still there: it would reach
    # this machine's /dev and /sys.
    if grep -q " $root/" /proc/mounts; then
        echo "run-fresh-debian.sh: $root still has mounts; left as it is" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# The same sources and acquire settings as this machine's apt.
machine_apt
hooks=()
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    hooks+=(--customize-hook='copy-in /usr/local/share/ca-certificates /usr/local/share'
            --customize-hook='chroot "$1" update-ca-certificates')
fi
[ -f /etc/npmrc ] && hooks+=(--customize-hook='copy-in /etc/npmrc /etc')

echo "== a minimal Debian 12 in $root"
timeout 1800 mmdebstrap --variant=minbase --include=git,ca-certificates "${apt_options[@]}" \
    "${hooks[@]}" bookworm "$root" "${apt_sources[@]}"

mkdir -p "$root/work"
git clone -q "$PWD" "$root/work/main"
[ -d ../shared ] && cp -a ../shared "$root/work/shared"
for path in /proc /sys /dev /dev/pts /dev/shm; do
    mount --bind "$path" "$root$path"
    mounted+=("$root$path")
done

echo "== $command, in /work/main of that system"
start=$SECONDS
status=0
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM=dumb LANG=C.UTF-8 bash -c "cd /work/main && $command" || status=$?
echo "== '$command' ended with status $status after $((SECONDS - start)) s"
exit "$status"
