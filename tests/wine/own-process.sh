# Sourced: ends a process that this run started only while its pid still names that process. Pids
# wrap within minutes on a busy machine, so a pid saved a while ago may name another test's program
# by the time it is used: the pid and the time the process started name it together.

# The start time of process $1 (clock ticks since boot); nothing when there is no such process.
process_start() {
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
  # The fields after the program's name, which may hold spaces; the start time is the 22nd field.
  set -- ${stat##*') '}
  shift 19
  echo "$1"
}

# Sends signal $3 (TERM when not given) to process $1 when it is still the one that started at $2;
# false when it is not.
end_own_process() {
  [ -n "$1" ] && [ -n "$2" ] && [ "$(process_start "$1")" = "$2" ] && kill -"${3:-TERM}" "$1" 2>/dev/null
}
