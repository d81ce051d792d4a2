#!/bin/sh
# Runs every test through CTest under Wine, with a display of its own when none is set.
# Usage: run-tests.sh BUILD_DIR JOBS [CTEST_ARGS...]   (for instance -R Lang to run some tests)
BUILD=$(cd "$1" && pwd); JOBS=${2:-4}
shift 2 2>/dev/null || shift $#
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/wine/own-process.sh"
. "$HERE/wine/display.sh"
. "$HERE/wine/wine-env.sh"
export WINEPREFIX="$BUILD/wine/unit"
# A server started without this display would keep using the old one; a persistent one saves
# every unit test the cold start of Wine.
wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
wineserver -p
# Wine's own background processes start with the first program and keep its output open: start
# them here, with no output, so that no test's output pipe is held after the test has ended.
wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
(cd "$BUILD" && ctest -j "$JOBS" --output-on-failure --timeout 600 "$@")
rc=$?
WINEPREFIX="$BUILD/wine/unit" wineserver -k 2>/dev/null
# CTest ends the focus desktops after their last test; this ends them too when the run was cut short.
sh "$HERE/wine/focus-desktop.sh" stop "$BUILD"
for prefix in "$BUILD"/wine/journeys/*; do
  [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null
done
stop_display
sh "$HERE/wine/contact-sheet.sh" "$BUILD"
exit $rc
