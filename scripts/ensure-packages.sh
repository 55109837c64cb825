# Sourced by the root scripts: installs the Debian packages given that are not
# installed yet, running `apt-get update` once, and only when something is missing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if [ -z "${ZHONGBIAOFEI_APT_UPDATED:-}" ]; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -q
        ZHONGBIAOFEI_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What the build and the tests need.
BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev)
FORMAT_PACKAGES=(clang-format)
