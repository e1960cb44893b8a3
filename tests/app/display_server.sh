#!/bin/sh
# The program, and the demo without a home folder (so that it works in a private temporary folder),
# under a real X display server (Xvfb):
# - named by -display alone, with DISPLAY unset, the window shows on it;
# - one that accepts the connection and never answers (the server stopped) holds the window's
#   thread before its loop: SIGTERM asks for a close nobody takes, and SIGINT a second after the
#   signal thread took it ends the program at once, as killed by SIGINT;
# - once its window is mapped, the server killed under it: it ends with status 1, with no abort on
#   the way out and without running the libraries' exit handlers, and shows the toolkit's line
#   about it; the demo does so with every warning made fatal (QT_FATAL_WARNINGS) and a message
#   pattern of the user's (QT_MESSAGE_PATTERN), which the line then follows.
# Either way the demo's temporary folder is gone. Before that, the toolkit's messages made fatal by the
# user, with no display and with one that opens (fatal_messages below).
# Exits 77 (skipped) where Xvfb cannot start.
# Usage: display_server.sh PROGRAM DEMO EXIT_MARK_LIBRARY
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
exit_mark_library=$3
work=$(mktemp -d) || exit 1
trap 'stop_server; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
# Copied away from the IMG folder the build makes beside it: it keeps its files below XDG_DATA_HOME.
cp "$program" "$work/bin/corvale-manager" || exit 1
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
# The aborts the user asks for leave no core behind.
ulimit -c 0
start_xvfb

signal_thread_runs() { grep -qx close-signals /proc/$pid/task/*/comm 2>/dev/null; }

# SIGTERM is still pending: the signal thread has not taken it yet.
term_pending() {
  pending=$(awk '/^ShdPnd:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  [ $((0x${pending:-0} & 0x4000)) -ne 0 ]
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
  # The server, stopped before, answers again before the program connects.
  tries=0
  until xwininfo -display $display -root >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -le 600 ] || fail "the display server did not answer again within a minute"
    sleep 0.1
  done
  start_mapped
  kill_xvfb
  end_of_program $pid
  ended_in_order $? || fail "$name, the display server killed: $problem"
  echo "$name, the display server killed: it ended with status 1"
}

# The toolkit's messages made fatal by the user (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS), counted as
# the toolkit counts them, with no display (an X display that is not there) and with one that opens.
# Each run has a Wayland display that is not there first (the toolkit's critical message, then its
# X platform), no runtime folder and a style of no such name (two warnings once the display opened).
# The toolkit aborts at the message its count reaches (status 134), or ends at its own word that no
# platform would start (status 1); that message is shown; the program's "cannot open the display"
# line is said once when the message says a display was not opened (the X one, or the Wayland one
# at its critical), and not at all for a warning once the X display opened; nothing is left in the
# temporary folder.
fatal_messages() {
  opening=$display
  failures=
  # Each case: whether the display opens, the variable, the status, how often the program's line is
  # said, and the toolkit's message it ends at.
  while read -r opens variable expected lines toolkit; do
    display=:4711
    [ "$opens" = no ] || display=$opening
    for name in corvale-manager corvale-manager-demo; do
      home=$work/home
      [ $name = corvale-manager ] || home=$work/no-such-home
      with="WAYLAND_DISPLAY=nosuch XDG_RUNTIME_DIR= QT_STYLE_OVERRIDE=no-such-style $variable"
      start_program
      end_of_program $pid
      status=$?
      said=$(grep -c 'cannot open the display' "$work/stderr")
      # The toolkit's own stand-in for the runtime folder aside.
      left=$(ls -A "$work/tmp" | grep -v '^runtime-')
      rm -rf "$work/tmp" && mkdir "$work/tmp"
      problem=
      if [ $status -ne "$expected" ]; then
        problem="ended with status $status, not $expected"
      elif [ "$said" -ne "$lines" ]; then
        problem="said it cannot open the display $said times, not $lines"
      elif ! grep -q "$toolkit" "$work/stderr"; then
        problem="the toolkit's message was not shown: $toolkit"
      elif [ -n "$left" ]; then
        problem="left in the temporary folder: $left"
      fi
      echo "$name, display opens: $opens, $variable: status $status, its line said $said times${problem:+: $problem}"
      [ -z "$problem" ] && continue
      cat "$work/stderr"
      failures="$failures
$name, display opens: $opens, $variable: $problem"
    done
  done <<EOF
no  QT_FATAL_WARNINGS=1   134 1 could not connect to display :4711
no  QT_FATAL_WARNINGS=yes 134 1 could not connect to display :4711
no  QT_FATAL_WARNINGS=2   1   1 could not connect to display :4711
no  QT_FATAL_CRITICALS=1  134 1 Failed to create wl_display
yes QT_FATAL_WARNINGS=1   134 0 XDG_RUNTIME_DIR not set
yes QT_FATAL_WARNINGS=yes 134 0 XDG_RUNTIME_DIR not set
yes QT_FATAL_WARNINGS=2   134 0 invalid style override
yes QT_FATAL_CRITICALS=1  134 1 Failed to create wl_display
EOF
  display=$opening with=
  [ -z "$failures" ] || fail "these did not end as expected:$failures"
}

fatal_messages

# Named by -display alone, DISPLAY unset: the window shows on that display, and SIGTERM closes it.
name=corvale-manager home=$work/home by_option=1
start_mapped
kill -TERM $pid
end_of_program $pid
status=$?
[ $status -eq 0 ] || fail "$name -display $display: ended with status $status on SIGTERM, not 0"
echo "$name -display $display with DISPLAY unset: its window showed there, and it closed"
by_option=

name=corvale-manager home=$work/home
unanswered
name=corvale-manager-demo home=$work/no-such-home
unanswered
nothing_left "$name, a display that does not answer"
name=corvale-manager home=$work/home
server_killed
start_xvfb
name=corvale-manager-demo home=$work/no-such-home
with="QT_FATAL_WARNINGS=1 QT_MESSAGE_PATTERN=toolkit-%{type}:%{message}"
server_killed
grep -q '^toolkit-warning:The X11 connection broke' "$work/stderr" ||
  fail "$name, the display server killed: the toolkit's line does not follow the user's message pattern"
exit 0
