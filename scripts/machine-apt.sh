# Sourced by the scripts that make a clean Debian 12 with mmdebstrap:
# machine_apt fills `apt_sources` with this machine's apt source files and
# `apt_options` with its acquire settings as mmdebstrap's --aptopt, so that
# the new system reads the same package registry the same way.
machine_apt() {
    local file key setting
    apt_sources=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -s "$file" ] && grep -qv '^\s*\(#\|$\)' "$file" && apt_sources+=("$file")
    done
    apt_options=()
    for key in Acquire::Check-Valid-Until Acquire::Check-Date Acquire::http::Proxy Acquire::https::Proxy; do
        setting=$(apt-config dump "$key" | grep -v '""' || true)
        [ -n "$setting" ] && apt_options+=(--aptopt="$setting")
    done
    return 0
}
