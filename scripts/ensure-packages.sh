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

# What the build needs: the toolchain, GNU MPFR (the extended backend where
# long double is not the x87 format), Qt 6 Widgets and a Chinese Song face
# for the window's "宋体"; what the window uses on the desktop: Qt's own texts
# in the user's language and Qt's Wayland platform.
BUILD_PACKAGES=(cmake ninja-build g++ libmpfr-dev qt6-base-dev qt6-base-dev-tools libgl-dev
                fonts-arphic-uming qt6-translations-l10n qt6-wayland)
# What the tests need on top: GoogleTest, the format check, a real X server
# with the tools that drive the window end to end, and the accessibility bus
# with Python's bindings and a headless Wayland compositor for the AT-SPI test.
TEST_PACKAGES=(libgtest-dev clang-format libx11-dev xvfb xdotool xclip x11-utils imagemagick
               desktop-file-utils appstream locales dbus at-spi2-core python3-gi gir1.2-atspi-2.0
               weston)
# What the Windows build needs: MinGW-w64's compilers with the posix thread
# model, Python for the window's control table, ImageMagick and icoutils for
# its icon, wine (64-bit only) with its fonts to run its programs and tests,
# GoogleTest's sources to build for Windows, and an X server with the Song
# face for the window's test.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev python3 imagemagick icoutils wine wine64
                  fonts-wine googletest xvfb fonts-arphic-uming)
