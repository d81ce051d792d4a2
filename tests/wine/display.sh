# Sourced: gives the commands a display; without DISPLAY an Xvfb of our own on a free number.
# stop_display ends that Xvfb again.
XVFB_PID=""
if [ -z "$DISPLAY" ]; then
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  i=0
  while [ ! -s "$displayfile" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done
  export DISPLAY=:$(cat "$displayfile")
  rm -f "$displayfile"
  OWN_DISPLAY=1
fi
stop_display() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
