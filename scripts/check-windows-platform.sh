#!/bin/sh
# Compiles the Windows platform calls with mingw-w64 and links them into a small program, so that
# code which only runs on Windows still has to build here. Fails on any error or warning.
set -eu
cd "$(dirname "$0")/../host/platform"
compiler=${MINGW_CXX:-x86_64-w64-mingw32-g++}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for source in platformfactory.cpp windowsplatform.cpp processtree.cpp bringtofrontcommand.cpp; do
    "$compiler" -std=c++17 -Wall -Wextra -Wpedantic -Werror -c "$source" -o "$out/${source%.cpp}.o"
done
# Linking proves that every Win32 call resolves against the system libraries.
cat >"$out/main.cpp" <<'CPP'
#include "platform.h"
int main()
{
    return createPlatform()->currentProcessId() > 0 ? 0 : 1;
}
CPP
"$compiler" -std=c++17 -Wall -Wextra -Werror -I. -c "$out/main.cpp" -o "$out/main.o"
"$compiler" -static "$out"/*.o -o "$out/platform-check.exe"
echo "Windows platform calls compile and link."
