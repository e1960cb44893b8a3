# Sourced, after program_end.sh, by the scripts that run the program under a real display server
# in the folder $work of their own, the program copied to $work/bin/$name: an X server (Xvfb), or
# with server=weston a Wayland compositor (weston's headless one). The program runs with
# tests/app/exit_mark_library.cpp's library ($exit_mark_library) preloaded, so that its end shows
# whether it ran the libraries' exit handlers.

mkdir "$work/home" "$work/data" "$work/tmp" "$work/runtime" "$work/bin" || exit 1
chmod 700 "$work/runtime"
server=${server:-xvfb}
xvfb=
weston=
compositors=0

fail() {
  echo "$1"
  echo "its standard error:"
  cat "$work/stderr"
  exit 1
}

# cannot_run WHY: the test cannot run here. Skipped (77) with the line that says why, or, where the
# script set no_skip_in_ci and CI=true, failed with it: a run of CI must not pass such a test
# unheard.
cannot_run() {
  if [ "${CI:-}" = true ] && [ -n "${no_skip_in_ci:-}" ]; then
    echo "FAILED, as CI=true: this test cannot run here: $1"
    exit 1
  fi
  echo "skipped: $1"
  exit 77
}

# The server picks a free display and names it once it accepts connections: sets xvfb and display.
# It does not reset when its last client goes: one that connects meanwhile (openbox started as the
# program before it ends) would find no display on a loaded machine. Exits 77 (skipped) where it
# cannot start.
start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || cannot_run "Xvfb is not installed"
  : >"$work/display"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  if ! while_it_runs $xvfb 300 "grep -q '^[0-9][0-9]*\$' $work/display 2>/dev/null"; then
    cat "$work/xvfb.log"
    cannot_run "Xvfb did not start (its log above)"
  fi
  display=:$(cat "$work/display")
}

# The server killed, as when the display goes away under the program.
kill_xvfb() {
  kill $xvfb
  wait $xvfb 2>/dev/null
  xvfb=
}

# The compositor, on a socket of a new name in the program's XDG_RUNTIME_DIR once it accepts
# connections: sets weston and display. Exits 77 (skipped) where it cannot start.
start_weston() {
  command -v weston >/dev/null 2>&1 || cannot_run "weston is not installed"
  compositors=$((compositors + 1))
  display=wayland-$compositors
  XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=$display --idle-time=0 \
    --logger-scopes=log,proto --log="$work/weston-$compositors.log" >/dev/null 2>&1 &
  weston=$!
  if ! while_it_runs $weston 300 "[ -S '$work/runtime/$display' ]"; then
    cat "$work/weston-$compositors.log"
    cannot_run "weston did not start (its log above)"
  fi
}

kill_weston() {
  kill $weston
  wait $weston 2>/dev/null
  weston=
}

# openbox on the Xvfb display, with its settings and cache in the test's folder; sets manager.
manager=
start_openbox() {
  mkdir -p "$work/openbox-config" || exit 1
  env HOME="$work/home" XDG_CONFIG_HOME="$work/openbox-config" XDG_CONFIG_DIRS=/etc/xdg \
    XDG_CACHE_HOME="$work/tmp" DISPLAY=$display openbox --sm-disable >"$work/openbox.log" 2>&1 &
  manager=$!
  while_it_runs $manager 300 "DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

stop_openbox() {
  [ -n "$manager" ] || return 0
  kill $manager 2>/dev/null
  wait $manager 2>/dev/null
  manager=
}

start_server() { start_$server; }
# The server killed, as when the display goes away under the program.
kill_server() { kill_$server; }

# For the scripts' exit trap, which every script that sources this one has.
stop_server() {
  end_time_limit
  end_waited_for
  [ -z "$weston" ] || kill_weston
  [ -n "$xvfb" ] || return 0
  kill -CONT $xvfb 2>/dev/null
  kill_xvfb
}

# Whether the process $1 is a child of this shell (a number of one it waited for may be another's).
child_of_test() {
  [ -n "$1" ] && [ "$(sed -n 's/.*) [A-Za-z] \([0-9]*\) .*/\1/p' /proc/$1/stat 2>/dev/null)" = $$ ]
}

# in_foreground COMMAND...: COMMAND waited for as if in the foreground, its status returned. A
# signal is taken at once, which the shell defers to the end of a command in the foreground.
foreground=
in_foreground() {
  "$@" &
  foreground=$!
  wait $foreground
  set -- $?
  foreground=
  return $1
}

# The command waited for, the program and its watchdog ended, where they still run: at the exit
# of a test that failed, or ended by a signal.
end_waited_for() {
  if child_of_test "$foreground"; then
    kill -TERM $foreground 2>/dev/null
    wait $foreground 2>/dev/null
  fi
  [ -z "${watchdog:-}" ] || end_group $watchdog
  if child_of_test "${pid:-}"; then
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
  fi
}

# A close signal ends the test as an exit does, so that the script's exit trap ends what it
# started: the shell runs that trap on exit, not when a signal ends it. The command waited for and
# the program go first: the trap would wait for the one, and the other may hold a stopped display.
# A runner killed first leaves the output a pipe nobody reads: the shell's next line raises
# SIGPIPE, which ends the test in the same way, and is ignored here, where it would end the shell
# before the trap.
ended_by() {
  trap '' HUP INT TERM PIPE
  echo "ended by $1: ending what the test started"
  end_waited_for
  exit $2
}
trap 'ended_by SIGHUP 129' HUP
trap 'ended_by SIGINT 130' INT
trap 'ended_by SIGTERM 143' TERM
trap 'ended_by SIGPIPE 141' PIPE

# CTest kills a test that runs out of its time with SIGKILL, which nothing can answer: with
# TEST_TIME_LIMIT (seconds, a little under CTest's own) the test ends itself first, as by SIGTERM.
time_limit=
if [ -n "${TEST_TIME_LIMIT:-}" ]; then
  setsid sh -c "sleep $TEST_TIME_LIMIT; echo 'out of time after $TEST_TIME_LIMIT s'; kill -TERM $$" &
  time_limit=$!
fi
end_time_limit() {
  [ -n "$time_limit" ] || return 0
  end_group $time_limit
  time_limit=
}

# Under AddressSanitizer a library preloaded ahead of its runtime is allowed.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export ASAN_OPTIONS

# Starts $name on the display with $home as its home folder and the variables $with (a list of
# NAME=VALUE) besides, with the close signals at their default actions as a desktop starts it:
# sets pid. The toolkit logs as it does by default, bar $rules (QT_LOGGING_RULES), the settings a
# test writes in $work/config (XDG_CONFIG_HOME) and $with: no system-wide settings are read. With
# by_option set, the display is named by -display alone, DISPLAY unset; $options are the program's
# own options. No session bus is reached unless $with names one: the toolkit asks it whether an
# assistive technology listens, and one started for the asking would outlive the test's folder.
# With bus=autolaunch the program has no bus named at all, as in a bare X session.
start_program() {
  rm -f "$work/exit-mark"
  chosen="DISPLAY=$display" arguments= no_bus=DBUS_SESSION_BUS_ADDRESS=disabled:
  [ "${bus:-}" != autolaunch ] || no_bus=
  [ -z "${by_option:-}" ] || chosen= arguments="-display $display"
  [ "$server" = xvfb ] || chosen="QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$display"
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u no_proxy -u NO_PROXY -u QT_LOGGING_CONF \
    -u QT_MESSAGE_PATTERN -u QT_FATAL_WARNINGS -u DBUS_SESSION_BUS_ADDRESS --default-signal=INT,TERM,HUP \
    HOME="$home" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/no-system-config" QT_LOGGING_RULES="${rules:-}" $no_bus \
    $chosen LD_PRELOAD="$exit_mark_library" \
    EXIT_MARK="$work/exit-mark" ${with:-} "$work/bin/$name" $arguments ${options:-} 2>"$work/stderr" &
  pid=$!
}

# Waits until `$1` (a shell condition) holds while the program runs, for at most a minute.
await() {
  while_it_runs $pid 600 "$1" && return 0
  kill -0 $pid 2>/dev/null || fail "it ended before: $1"
  kill -KILL $pid
  fail "not within a minute: $1"
}

window_mapped() { ${server}_window_mapped; }

# The compositor's log names the program's client by the application id it gave its window (its
# file's name), and shows its surface entering the output once the window is mapped.
weston_window_mapped() {
  log="$work/weston-$compositors.log"
  client=$(awk -v id="set_app_id(\"$name\")" 'index($0, id) { for (i = 1; i < NF; i++) if ($i == "client") { print $(i + 1); exit } }' "$log")
  [ -n "$client" ] && grep -q "client $client ev wl_surface@[0-9]*\.enter(wl_output" "$log"
}

# The whole tree: a framing window manager (openbox) puts the window inside a frame of its own.
xvfb_window_mapped() {
  window=$(xwininfo -display $display -root -tree 2>/dev/null |
    awk -v class="(\"$name\" \"$name\")" 'index($0, class) { print $1; exit }')
  [ -n "$window" ] && xwininfo -display $display -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Starts the program and waits until its window is mapped. On a loaded machine the server may refuse
# a connection even once it has named its display; the program is then started again on a new one.
# With the toolkit's warnings made fatal, the toolkit's own line says so before it aborts.
start_mapped() {
  for attempt in 1 2 3; do
    start_program
    while_it_runs $pid 600 window_mapped
    kill -0 $pid 2>/dev/null && break
    grep -q -e 'cannot open the display' -e 'could not connect to display' "$work/stderr" || break
    nothing_left "$name, a start the display server refused"
    echo "the display server refused the connection: started again"
    kill_server
    start_server
  done
  await window_mapped
}

# Nothing of the run is left in the temporary folder.
nothing_left() {
  left=$(ls -A "$work/tmp")
  [ -z "$left" ] || fail "$1: left in the temporary folder: $left"
}

# Whether the program, ended with `$1` after its display went away, ended in order: status 1, no
# abort, no exit handler run, nothing left in the temporary folder, and the toolkit's line about
# the lost display on its standard error, or not when $toolkit_line is "silenced". Sets problem
# when not.
ended_in_order() {
  problem=
  lost_line='The X11 connection broke'
  [ "$server" = xvfb ] || lost_line='The Wayland connection broke'
  if [ "$1" -ne 1 ]; then
    problem="ended with status $1, not 1"
  elif grep -q 'terminate called' "$work/stderr"; then
    problem="it aborted"
  elif [ -e "$work/exit-mark" ]; then
    problem="it ended through exit(), running the libraries' exit handlers under its threads"
  elif [ -n "$(ls -A "$work/tmp")" ]; then
    problem="left in the temporary folder: $(ls -A "$work/tmp")"
  elif [ "${toolkit_line:-}" = silenced ] && grep -q "$lost_line" "$work/stderr"; then
    problem="the toolkit's line about the lost display was shown, which the logging rules silence"
  elif [ "${toolkit_line:-}" != silenced ] && ! grep -q "$lost_line" "$work/stderr"; then
    problem="the toolkit's line about the lost display was not shown"
  fi
  [ -z "$problem" ]
}
