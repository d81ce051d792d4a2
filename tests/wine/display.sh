# Sourced: gives the commands a display; without DISPLAY an Xvfb of our own on a free number.
# stop_display ends that Xvfb again. Needs own-process.sh sourced first.
command -v end_own_process >/dev/null 2>&1 || { echo "display.sh: source own-process.sh first" >&2; return 1; }
XVFB_PID=""; XVFB_START=""
if [ -z "$DISPLAY" ]; then
  displayfile=$(mktemp)
  # Without the prefix in its environment: the Xvfb is no process of the prefix that ending it kills.
  env -u WINEPREFIX Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  XVFB_START=$(process_start "$XVFB_PID")
  i=0
  while [ ! -s "$displayfile" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done
  export DISPLAY=:$(cat "$displayfile")
  rm -f "$displayfile"
  OWN_DISPLAY=1
fi
# Once the Xvfb has ended (and the shell has reaped it), its pid may belong to any other program.
stop_display() {
  end_own_process "$XVFB_PID" "$XVFB_START" && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""; XVFB_START=""
}
