#!/bin/sh
# The focus desktops: prefixes with an Xvfb each for the tests that need the keyboard focus or the
# foreground window. Every window of one prefix and one display shares a single foreground and a
# single focus, so a window that another test opens meanwhile takes them away; these tests therefore
# run on a desktop that CTest gives to one test at a time, and nothing else opens a window there.
# Usage: focus-desktop.sh start|stop BUILD_DIR [COUNT]   (desktops 1 to COUNT, prefixes wine/focusN;
#        without COUNT, every desktop whose prefix is there)
ACTION=$1; BUILD=$(cd "$2" && pwd)
COUNT=${3:-$(ls -d "$BUILD"/wine/focus[0-9]* 2>/dev/null | grep -c '/focus[0-9]*$')}
. "$(dirname "$0")/wine-env.sh"
. "$(dirname "$0")/own-process.sh"

# Ends desktop $1: its prefix's processes and the Xvfb this script started ($prefix.xvfb holds its pid
# and start time: another test's Xvfb may have that pid by now).
stop() {
  prefix="$BUILD/wine/focus$1"
  [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null && WINEPREFIX="$prefix" wineserver -w 2>/dev/null
  { read -r pid start <"$prefix.xvfb"; } 2>/dev/null && end_own_process "$pid" "$start"
  rm -f "$prefix.xvfb" "$prefix.display" "$prefix.dpi"
}

start() {
  stop "$1"
  prefix="$BUILD/wine/focus$1"
  [ -d "$prefix" ] || { echo "no prefix at $prefix"; return 1; }
  numberfile=$(mktemp)
  # Every output goes to files: CTest waits for this test's pipes, and the Xvfb outlives the test.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" </dev/null >/dev/null 2>&1 &
  pid=$!
  echo "$pid $(process_start "$pid")" >"$prefix.xvfb"
  i=0
  while [ ! -s "$numberfile" ] && [ $i -lt 200 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1; i=$((i+1))
  done
  [ -s "$numberfile" ] || { echo "Xvfb did not start"; rm -f "$numberfile"; stop "$1"; return 1; }
  display=:$(cat "$numberfile")
  rm -f "$numberfile"
  echo "$display" >"$prefix.display"
  # A persistent server and Wine's background processes started now, on this display, with no
  # output: each test then starts in a warm prefix and holds no pipe of CTest's after it ends.
  WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1
  DISPLAY=$display WINEPREFIX="$prefix" wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
  # Every run starts at 96 dpi; a test that asks for another DPI sets it (winerun).
  WINEPREFIX="$prefix" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
    </dev/null >/dev/null 2>&1 && echo 96 >"$prefix.dpi"
  echo "focus desktop $1 on $display"
}

rc=0
n=1
while [ $n -le "$COUNT" ]; do
  case "$ACTION" in
    start) start $n || rc=1 ;;
    stop) stop $n ;;
    *) echo "usage: focus-desktop.sh start|stop BUILD_DIR COUNT"; exit 2 ;;
  esac
  n=$((n+1))
done
exit $rc
