#!/bin/sh
# The Windows platform tests: builds the Windows platform calls and their tests with mingw-w64 into
# one Windows program without Qt (failing on any error or warning), then runs it under Wine, in a
# Wine prefix made for this run and on a virtual X display, since some tests show windows.
# Arguments are passed to the test program (a part of a test name runs only the tests that match).
set -eu
cd "$(dirname "$0")/.."
compiler=${MINGW_CXX:-x86_64-w64-mingw32-g++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for source in host/platform/platformfactory.cpp host/platform/windowsplatform.cpp \
    host/platform/processtree.cpp host/platform/bringtofrontcommand.cpp \
    host/hostlink/selftermination.cpp tests/windows/*.cpp; do
    object="$scratch/$(basename "${source%.cpp}").o"
    "$compiler" -std=c++17 -Wall -Wextra -Wpedantic -Werror -Ihost -Itests/windows \
        -c "$source" -o "$object"
done
# Linking proves that every Win32 call resolves against the system libraries.
"$compiler" -static "$scratch"/*.o -lshell32 -o "$scratch/tst_windowsplatform.exe"
echo "Windows platform calls and their tests compile and link."

# Debian installs the 64-bit loader outside the search path.
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINE WINESERVER
export WINEPREFIX="$scratch/prefix" WINEARCH=win64 WINEDEBUG=-all
# No .NET or browser engine installers, and no menu entries in the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export TEST_PROGRAM="$scratch/tst_windowsplatform.exe" BOOT_LOG="$scratch/wineboot.log"

echo "Preparing a Wine prefix (the first start takes a while)..."
status=0
timeout 1200 xvfb-run -a sh -c '
    if ! "$WINE" wineboot --init >"$BOOT_LOG" 2>&1; then
        cat "$BOOT_LOG"
        echo "Wine could not prepare its prefix."
        exit 1
    fi
    status=0
    "$WINE" "$TEST_PROGRAM" "$@" || status=$?
    # Ends whatever a failed test left running: a Wine process keeps the Unix output of the one
    # that started it, so a leftover would hold the output of this script open.
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    exit $status
' sh "$@" || status=$?
exit $status
