#!/bin/sh
# make bench: the size of the setup's own machinery; the start-up's own work up to the wizard; and,
# with a second setup of the real product's payload size, the installation pass under Wine against
# plain WriteFile, with the process's private memory, and a whole silent installation as a process against
# a program that only writes the same files.
# Usage: run-bench.sh BUILD_DIR JOBS
set -e
BUILD=$(cd "$1" && pwd); JOBS=${2:-4}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PAYLOAD="$BUILD/bench/payload"
BENCH_BUILD="$BUILD/bench/build"
echo "SylvSetup.exe without its resources (payload, pictures, manifest, version): $("$ROOT/cmake/pe_file.py" machinery "$BUILD/bin/SylvSetup.exe"), goal: at most 350 KB"
cmake --build "$BUILD" -j "$JOBS" --target sylv_startup_bench -- --no-print-directory >/dev/null
python3 "$HERE/make_payload.py" "$BUILD/payload/standins" "$PAYLOAD"
# Configured on every run: a folder configured by older sources lacks the targets added since.
cmake -S "$ROOT" -B "$BENCH_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DSYLV_PAYLOAD_DIR="$PAYLOAD" >/dev/null
cmake --build "$BENCH_BUILD" -j "$JOBS" --target SylvSetup sylv_bench sylv_silent_bench -- --no-print-directory >/dev/null
ls -l "$BENCH_BUILD/bin/SylvSetup.exe" | awk '{printf "SylvSetup.exe with the benchmark payload: %.0f MB\n", $5 / 1048576}'
. "$ROOT/tests/wine/own-process.sh"
. "$ROOT/tests/wine/display.sh"
. "$ROOT/tests/wine/wine-env.sh"
export WINEPREFIX="$BUILD/wine/bench"
rm -rf "$WINEPREFIX"
"$ROOT/tests/wine/copy-prefix.sh" "$BUILD/wine/template" "$WINEPREFIX"
wine "$BUILD/bin/sylv_startup_bench.exe"
wine "$BENCH_BUILD/bin/sylv_bench.exe"
wine "$BENCH_BUILD/bin/sylv_silent_bench.exe"
wineserver -k 2>/dev/null
rm -rf "$WINEPREFIX"
stop_display
