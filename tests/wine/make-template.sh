#!/bin/sh
# Makes the clean Wine prefix that every test run copies, and the glibc locales the tests use.
# Usage: make-template.sh BUILD_DIR
set -e
BUILD=$1
. "$(dirname "$0")/wine-env.sh"
TEMPLATE=$BUILD/wine/template
STAMP=$BUILD/wine/template.stamp
mkdir -p "$BUILD/wine" "$HOME" "$LOCPATH"

for loc in en_US ru_RU uk_UA kk_KZ zh_TW ja_JP de_DE be_BY; do
  [ -d "$LOCPATH/$loc.UTF-8" ] || localedef -i $loc -f UTF-8 "$LOCPATH/$loc.UTF-8" 2>/dev/null || true
done

[ -f "$STAMP" ] && exit 0
rm -rf "$TEMPLATE"
export WINEPREFIX=$TEMPLATE
# No display while the prefix is made: nothing needs one and nothing may open on the user's screen.
env -u DISPLAY wineboot -i >/dev/null 2>&1
# Without a window manager Wine waits 2 s each time a window is hidden unless it manages nothing.
env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
touch "$STAMP"
