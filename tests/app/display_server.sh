#!/bin/sh
# The program, and the demo without a home folder (so that it works in a private temporary folder),
# under a real X display server (Xvfb):
# - one that accepts the connection and never answers (the server stopped) holds the window's
#   thread before its loop: SIGTERM asks for a close nobody takes, and SIGINT a second after the
#   signal thread took it ends the program at once, as killed by SIGINT;
# - once its window is mapped, the server killed under it: the toolkit's exit(1) ends it with
#   status 1, with no abort on the way out.
# Either way the demo's temporary folder is gone.
# Exits 77 (skipped) where Xvfb cannot start.
# Usage: display_server.sh PROGRAM DEMO
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
work=$(mktemp -d) || exit 1
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill -CONT $xvfb 2>/dev/null
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/home" "$work/data" "$work/tmp" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
# Copied away from the IMG folder the build makes beside it: it keeps its files below XDG_DATA_HOME.
cp "$program" "$work/bin/corvale-manager" || exit 1
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1

fail() {
  echo "$1"
  echo "its standard error:"
  cat "$work/stderr"
  exit 1
}

# The server picks a free display and names it once it accepts connections: sets xvfb and display.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  tries=0
  until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 $xvfb 2>/dev/null; then
      echo "skipped: Xvfb did not start:"
      cat "$work/xvfb.log"
      exit 77
    fi
    sleep 0.1
  done
  display=:$(cat "$work/display")
}
command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed"; exit 77; }
start_xvfb

# Starts $name on the display with $home as its home folder, with the close signals at their
# default actions as a desktop starts it: sets pid.
start_program() {
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM --default-signal=INT,TERM,HUP HOME="$home" \
    XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=$display \
    "$work/bin/$name" 2>"$work/stderr" &
  pid=$!
}

# Nothing of the run is left in the temporary folder.
nothing_left() {
  left=$(ls -A "$work/tmp")
  [ -z "$left" ] || fail "$1: left in the temporary folder: $left"
}

# Waits until `$1` (a shell condition) holds while the program runs, for at most a minute.
await() {
  tries=0
  until eval "$1"; do
    tries=$((tries + 1))
    kill -0 $pid 2>/dev/null || fail "it ended before: $1"
    [ $tries -le 600 ] || { kill -KILL $pid; fail "not within a minute: $1"; }
    sleep 0.1
  done
}

signal_thread_runs() { grep -qx close-signals /proc/$pid/task/*/comm 2>/dev/null; }

# SIGTERM is still pending: the signal thread has not taken it yet.
term_pending() {
  pending=$(awk '/^ShdPnd:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  [ $((0x${pending:-0} & 0x4000)) -ne 0 ]
}

window_mapped() {
  window=$(xwininfo -display $display -root -children 2>/dev/null |
    awk -v class="(\"$name\" \"$name\")" 'index($0, class) { print $1; exit }')
  [ -n "$window" ] && xwininfo -display $display -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# A display that does not answer: SIGTERM, then SIGINT a second after the signal thread took it.
unanswered() {
  kill -STOP $xvfb
  start_program
  await signal_thread_runs
  kill -TERM $pid
  await '! term_pending'
  sleep 1
  kill -0 $pid 2>/dev/null || fail "$name, a display that does not answer: it ended on the first signal"
  sent=$(now_ms)
  kill -INT $pid
  end_of_program $pid
  status=$?
  ended=$(($(now_ms) - sent))
  kill -CONT $xvfb
  [ $status -eq 130 ] || fail "$name, a display that does not answer: ended with status $status on the second signal, not by SIGINT"
  echo "$name, a display that does not answer: the second signal ended it after $ended ms"
  # Generous: it ends at once, while the window's thread would wait for the display forever.
  [ $ended -lt 10000 ] || fail "$name, a display that does not answer: the second signal took $ended ms"
}

# The display server killed under the mapped window.
server_killed() {
  # The server, stopped before, answers again before the program connects; on a loaded machine a
  # connection may still be refused then, and the program is started again.
  tries=0
  until xwininfo -display $display -root >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 600 ] || fail "the display server did not answer again within a minute"
    sleep 0.1
  done
  for attempt in 1 2 3; do
    start_program
    while_it_runs $pid 600 window_mapped
    kill -0 $pid 2>/dev/null && break
    grep -q 'cannot open the display' "$work/stderr" || break
  done
  await window_mapped
  kill $xvfb
  wait $xvfb 2>/dev/null
  xvfb=
  end_of_program $pid
  status=$?
  [ $status -eq 1 ] || fail "$name, the display server killed: ended with status $status, not 1"
  grep -q 'terminate called' "$work/stderr" && fail "$name, the display server killed: it aborted"
  echo "$name, the display server killed: it ended with status 1"
}

# The toolkit's exit(1) runs none of the program's destructors: a worker that has ended is left
# unjoined, which a ThreadSanitizer build would report as a leak and end with a status of its own.
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}report_thread_leaks=0"
export TSAN_OPTIONS

name=corvale-manager home=$work/home
unanswered
name=corvale-manager-demo home=$work/no-such-home
unanswered
nothing_left "$name, a display that does not answer"
name=corvale-manager home=$work/home
server_killed
start_xvfb
name=corvale-manager-demo home=$work/no-such-home
server_killed
nothing_left "$name, the display server killed"
exit 0
