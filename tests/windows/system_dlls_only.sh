#!/usr/bin/env bash
# Fails when a Windows executable of the build imports a DLL that is not part
# of every Windows installation (a MinGW runtime DLL, say, which a static link
# leaves out): such a program would not start on a plain Windows PC.
# usage: system_dlls_only.sh BUILD_DIR
set -euo pipefail
build=$1
# Windows' own DLLs, the C runtime msvcrt.dll among them (lower case).
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll comdlg32.dll "
system_dlls+=" imm32.dll ole32.dll oleaut32.dll shlwapi.dll uxtheme.dll version.dll msvcrt.dll "

mapfile -d '' programs < <(find "$build" \( -name wine-prefix -o -name CMakeFiles \) -prune -o \
                                -name '*.exe' -type f -print0)
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no .exe in $build" >&2; exit 1; }
failed=0
for program in "${programs[@]}"; do
    mapfile -t dlls < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
    [ ${#dlls[@]} -gt 0 ] || { echo "FAIL: $program: no import table read" >&2; failed=1; }
    for dll in "${dlls[@]}"; do
        if [[ "$system_dlls" != *" ${dll,,} "* ]]; then
            echo "FAIL: $program imports $dll, which Windows does not ship" >&2
            failed=1
        fi
    done
    echo "${program#"$build"/}: ${dlls[*]}"
done
exit "$failed"
