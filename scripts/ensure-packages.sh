# Sourced by every script that builds, tests, packages or measures: installs
# the Debian packages given that are not installed yet, running `apt-get update`
# once, and only when something is missing. Below it, one list of packages per
# kind of build.

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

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
    if [ -z "${ZHONGBIAOFEI_APT_UPDATED:-}" ]; then
        DEBIAN_FRONTEND=noninteractive as_root apt-get update -q
        ZHONGBIAOFEI_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Adds a foreign architecture to dpkg (arm64 for the cross builds), so that
# its libraries can be installed beside this machine's.
ensure_foreign_architecture() {
    dpkg --print-foreign-architectures | grep -qx "$1" && return 0
    as_root dpkg --add-architecture "$1"
    ZHONGBIAOFEI_APT_UPDATED=
}

# What the build needs: the toolchain, GNU MPFR (the extended backend where
# long double is not the x87 format), Qt 6 Widgets and a Chinese Song face
# for the window's "宋体"; what the window uses on the desktop: Qt's own texts
# in the user's language and Qt's Wayland platform.
# The batch's workbooks: minizip (zlib's, whose header needs zlib's, which
# its package does not bring) and expat read them, libxlsxwriter writes them.
WORKBOOK_PACKAGES=(zlib1g-dev libminizip-dev libexpat1-dev libxlsxwriter-dev)
BUILD_PACKAGES=(cmake ninja-build g++ libmpfr-dev qt6-base-dev qt6-base-dev-tools libgl-dev
                fonts-arphic-uming qt6-translations-l10n qt6-wayland "${WORKBOOK_PACKAGES[@]}")
# What the tests need on top: GoogleTest, the format check, a real X server
# with the tools that drive the window end to end, and the accessibility bus
# with Python's bindings and a headless Wayland compositor for the AT-SPI test;
# the C library's messages in other languages, and its symbols, which the
# sanitizers' leak suppressions name functions of the C library by; and the
# two readers of an answer written as a workbook, LibreOffice and openpyxl.
TEST_PACKAGES=(libgtest-dev clang-format libx11-dev xvfb xdotool xclip x11-utils imagemagick
               desktop-file-utils appstream locales dbus at-spi2-core python3-gi gir1.2-atspi-2.0
               weston bash-completion libc-l10n libc6-dbg libreoffice-calc-nogui python3-openpyxl)
# What the Windows build needs: MinGW-w64's compilers with the posix thread
# model, Python for the window's control table, ImageMagick and icoutils for
# its icon, wine (64-bit only) with its fonts to run its programs and tests,
# GoogleTest's sources to build for Windows, and an X server with the Song
# face for the window's test.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev python3 imagemagick icoutils wine wine64
                  fonts-wine googletest xvfb fonts-arphic-uming)
# The native command line and fee replay that the cross builds are held to.
REFERENCE_PACKAGES=(cmake make g++ libgtest-dev libmpfr-dev)
# The libFuzzer targets: clang with its sanitizer and fuzzer runtimes.
FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-dev "${WORKBOOK_PACKAGES[@]}")
# The ARM64 cross build and its tests under qemu-user (after
# ensure_foreign_architecture arm64).
ARM64_PACKAGES=(cmake ninja-build g++ libgtest-dev g++-aarch64-linux-gnu qemu-user libc6-dev:arm64
                libmpfr-dev:arm64 libgtest-dev:arm64)
# The page: Emscripten (with node, which emcc runs) and Python for the generator;
# dpkg-dev for the Debian sources of MPFR and GMP that are built for wasm32.
WEB_PACKAGES=(cmake ninja-build make python3 nodejs emscripten dpkg-dev)
# The browser engines the page is tested and measured in: chromium, firefox
# and WebKitGTK (its WebDriver and MiniBrowser, on Xvfb), a Chinese face for
# the form's texts, and the C library's locales that WebKit takes its
# language from, and poppler's tools that read a printed sheet.
BROWSER_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb fonts-arphic-uming locales poppler-utils)
# The Debian packages: the packaging tools (build-essential, which
# dpkg-checkbuilddeps requires of every build), and the build dependencies of
# the amd64 build and of the ARM64 cross build.
DEBIAN_PACKAGES=(build-essential dpkg-dev debhelper lintian fakeroot googletest)
DEBIAN_AMD64_PACKAGES=(cmake ninja-build g++ libmpfr-dev qt6-base-dev qt6-base-dev-tools libgl-dev
                       "${WORKBOOK_PACKAGES[@]}" libreoffice-calc-nogui python3-openpyxl)
DEBIAN_ARM64_PACKAGES=(crossbuild-essential-arm64 cmake ninja-build libmpfr-dev:arm64 qt6-base-dev:arm64
                       qt6-base-dev-tools libgl-dev:arm64 qemu-user zlib1g-dev:arm64 libminizip-dev:arm64
                       libexpat1-dev:arm64 libxlsxwriter-dev:arm64)
# The Windows setup program and the zip; the clean system the Debian packages
# are installed on.
WINDOWS_PACKAGING_PACKAGES=(nsis zip make dpkg-dev)
INSTALL_TEST_PACKAGES=(mmdebstrap)
# The benchmarks: Google Benchmark, Xlib for the start-up probe, GNU time and
# Python for the throughput, pkg-config for the bare Qt window.
BENCH_PACKAGES=(libbenchmark-dev libmpfr-dev libx11-dev xvfb time python3 pkg-config
                "${WORKBOOK_PACKAGES[@]}")
