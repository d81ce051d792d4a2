#!/bin/sh
# make run: starts the setup program under Wine in a prefix of the build (under Xvfb when there is no display).
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/wine/display.sh"
[ -n "$OWN_DISPLAY" ] && echo "No DISPLAY: running the setup under Xvfb ($DISPLAY)."
. "$HERE/wine/wine-env.sh"
export WINEPREFIX="$BUILD/wine/run"
[ -d "$WINEPREFIX" ] || cp -a "$BUILD/wine/template" "$WINEPREFIX"
wine "$BUILD/bin/SylvSetup.exe"
echo "SylvSetup.exe exited with $?."
wineserver -k 2>/dev/null
stop_display
