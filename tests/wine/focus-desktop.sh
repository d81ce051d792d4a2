#!/bin/sh
# The focus desktop: a prefix and an Xvfb of their own for the tests that need the keyboard focus or
# the foreground window. Every window of one prefix and one display shares a single foreground and a
# single focus, so a window that another test opens meanwhile takes them away; these tests therefore
# run here, one at a time (CTest holds a lock for them), and nothing else opens a window here.
# Usage: focus-desktop.sh start|stop BUILD_DIR
ACTION=$1; BUILD=$(cd "$2" && pwd)
. "$(dirname "$0")/wine-env.sh"
export WINEPREFIX="$BUILD/wine/focus"
DISPLAYFILE="$BUILD/wine/focus.display"
PIDFILE="$BUILD/wine/focus.xvfb"

# Ends the prefix's processes and the Xvfb this script started (only when that pid is still an Xvfb).
stop() {
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null && wineserver -w 2>/dev/null
  pid=$(cat "$PIDFILE" 2>/dev/null)
  if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb '; then
    kill "$pid" 2>/dev/null
  fi
  rm -f "$PIDFILE" "$DISPLAYFILE"
}

start() {
  stop
  [ -d "$WINEPREFIX" ] || { echo "no prefix at $WINEPREFIX"; exit 1; }
  numberfile=$(mktemp)
  # Every output goes to files: CTest waits for this test's pipes, and the Xvfb outlives the test.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" </dev/null >/dev/null 2>&1 &
  echo $! >"$PIDFILE"
  i=0
  while [ ! -s "$numberfile" ] && [ $i -lt 200 ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; do
    sleep 0.1; i=$((i+1))
  done
  [ -s "$numberfile" ] || { echo "Xvfb did not start"; rm -f "$numberfile"; stop; exit 1; }
  export DISPLAY=:$(cat "$numberfile")
  rm -f "$numberfile"
  echo "$DISPLAY" >"$DISPLAYFILE"
  # A persistent server and Wine's background processes started now, on this display, with no
  # output: each test then starts in a warm prefix and holds no pipe of CTest's after it ends.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
  echo "focus desktop on $DISPLAY"
}

case "$ACTION" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: focus-desktop.sh start|stop BUILD_DIR"; exit 2 ;;
esac
