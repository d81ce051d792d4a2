#!/bin/sh
# make run: with a display, opens the setup under Wine for the user to click through; without one, runs
# it under Xvfb, drives it as a user would and prints what the installation left.
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/wine/own-process.sh"
. "$HERE/wine/display.sh"
. "$HERE/wine/wine-env.sh"
export WINEPREFIX="$BUILD/wine/run"
rm -rf "$WINEPREFIX"
"$HERE/wine/copy-prefix.sh" "$BUILD/wine/template" "$WINEPREFIX"
if [ -z "$OWN_DISPLAY" ]; then
  wine "$BUILD/bin/SylvSetup.exe"
  echo "SylvSetup.exe exited with $?."
else
  echo "No DISPLAY: running the setup under Xvfb ($DISPLAY) and clicking through it with the driver."
  SHOTS="$BUILD/screenshots/run"
  mkdir -p "$SHOTS"
  wine "$BUILD/bin/sylv_drive.exe" "$(echo "Z:$SHOTS/" | tr / '\\')"
  for bmp in "$SHOTS"/*.bmp; do
    [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null && rm -f "$bmp"
  done
  echo
  echo "Pictures of each page and box: $SHOTS/"
  ls "$SHOTS"
fi
wineserver -k 2>/dev/null
stop_display
