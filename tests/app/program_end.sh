# Sourced by the scripts that run the program in the background. end_of_program PID waits for the
# end of the program PID, a minute at most (then it is killed, with the status of a kill): its
# status.
end_of_program() {
  # A group of its own, ended whole: a sleep of a killed watchdog would outlive the test.
  setsid sh -c "sleep 60; kill -KILL $1" >/dev/null 2>&1 &
  watchdog=$!
  wait $1
  status=$?
  end_group $watchdog
  watchdog=
  return $status
}

# end_group PID ends the process group of PID, started by setsid, and waits for PID. A group is
# there once setsid made it, which a kill right after the start would come before: it waits for
# that first (a second at most).
end_group() {
  waits=0
  until [ "$(sed -n 's/.*) [A-Za-z] [0-9]* \([0-9]*\) .*/\1/p' /proc/$1/stat 2>/dev/null)" = "$1" ] || [ $waits -ge 100 ]
  do
    [ -e /proc/$1 ] || break
    waits=$((waits + 1))
    sleep 0.01
  done
  kill -- -$1 2>/dev/null
  wait $1 2>/dev/null
}

# while_it_runs PID TENTHS CONDITION waits until the shell condition holds while the program PID
# runs, for at most TENTHS tenths of a second: false when the program ended or the time ran out
# first.
while_it_runs() {
  tries=0
  until eval "$3"; do
    tries=$((tries + 1))
    kill -0 $1 2>/dev/null && [ $tries -le $2 ] || return 1
    sleep 0.1
  done
}

# end_groups GROUP... ends each process group (a helper started with setsid and what it started):
# asked first, killed after 5 s.
end_groups() {
  for group in "$@"; do
    kill -- -$group 2>/dev/null
    while_it_runs $group 50 false
    kill -s KILL -- -$group 2>/dev/null
    wait $group 2>/dev/null
  done
}

# closed_and_saved PID STDERR HOME sends the installed program PID SIGTERM and waits for its end:
# true when it ended with status 0, said nothing of a file it cannot use on its standard error
# (the file STDERR, printed) and saved its settings below the home folder HOME.
closed_and_saved() {
  kill -TERM $1
  end_of_program $1
  status=$?
  cat "$2"
  [ $status -eq 0 ] || { echo "ended with status $status"; return 1; }
  ! grep -q 'cannot use' "$2" || return 1
  ls "$3/.local/share/corvale-manager/IMG/"*.kelnuconf >/dev/null 2>&1 || { echo "no settings saved"; return 1; }
}

# comes_to PID CONDITION WHAT STDERR waits 30 s at most for the shell condition while the program
# PID runs; when it never held, says that WHAT did not come, prints the program's standard error
# (the file STDERR), kills it and is false.
comes_to() {
  while_it_runs $1 300 "$2" && return 0
  echo "$3 within 30 s; its standard error:"
  cat "$4"
  kill -KILL $1 2>/dev/null
  return 1
}

# reader_gone_pipe FIFO opens descriptor 3 for writing on the pipe FIFO (made here) and closes its
# one reader: what is written to 3 then meets a pipe whose reader has gone (a closed log stream,
# `| head -1`). The caller closes 3 (exec 3>&-).
reader_gone_pipe() {
  mkfifo "$1" || return 1
  exec 4<>"$1"
  exec 3>"$1"
  exec 4<&-
}

# The stack of the window's thread of the program $1, where gdb is installed: a driver that failed
# often did so because that thread, busy or waiting, answered no question in time.
window_thread() {
  command -v gdb >/dev/null 2>&1 || return 0
  echo "the window's thread as the driver ended:"
  in_foreground timeout 120 gdb -p "$1" -batch -ex 'thread apply 1 bt 40' >"$work/window-thread" 2>&1
  grep '^#' "$work/window-thread"
}

# After a driver of the program $pid (a run named $what) ended with status $driven: the program, which
# the driver closed, is waited for; after a failure it is killed at once, and either failure sets
# failed=1 and shows the program's standard error ($work/stderr). A driver's skip (77) ends the test
# (cannot_run, under_display_server.sh).
end_driven_program() {
  [ "$driven" -ne 77 ] || { kill -KILL "$pid"; cannot_run "the driver cannot run (it says why above)"; }
  [ "$driven" -eq 0 ] || { window_thread "$pid"; kill -KILL "$pid"; }
  end_of_program "$pid" 2>/dev/null
  status=$?
  if [ "$driven" -ne 0 ] || [ $status -ne 0 ]; then
    echo "$what: the driver ended with $driven, the demo with $status; its standard error:"
    cat "$work/stderr"
    failed=1
  fi
}
