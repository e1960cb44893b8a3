#!/bin/sh
# What a blind user hears: the screen reader Debian ships (Orca) on a session bus and an
# accessibility bus of the test's own, under openbox on Xvfb, with speech-dispatcher's dummy output
# (no sound device), Orca's debug file recording each utterance. The demo is started as a user
# starts it (Orca switches the toolkit's bridge on), driven by xdotool's key presses alone and
# checked by screen_reader.py against what Orca said and where the focus is: once with its own
# headset (recognition, the update with the headset away a few seconds and its prompt on show, the
# restore, a language change) and twice with a HID headset
# that has a settings grid (a check cell, a drop-down choice, SAVE; the list of its settings pages
# by keys); then the context menu by keys, the FM radio page's message about a preset closed by
# Escape, a close by SIGTERM or by the close button while the accessibility registry answers
# nothing, and last an Orca started after the program, then quit and started again, heard each
# time. Every home, cache and runtime folder is the test's; the buses, and what they started, end
# with the test.
# Exits 77 (skipped) where Xvfb, the buses, openbox, speech-dispatcher, Orca, xdotool or pyatspi is
# missing, or where Orca can have no process namespace of its own while another Orca of the user
# runs; under CI=true it fails there instead, with the same line.
# Usage: screen_reader.sh DEMO EXIT_MARK_LIBRARY [RUNS]
# SCREEN_READER_KEEP names a folder where each run's Orca debug file is kept; SCREEN_READER_ONLY
# the runs to make, by name (update, grid, pages, context_menu, fm_message, close_signal,
# close_button, returning), all when unset.
# With RUNS it tests nothing: it measures, over RUNS runs of each, how soon Orca says each page and
# result after the window shows it, beside Orca's own delay for a plain Tab (speech_delays.py), and
# prints the count, median and maximum per kind.
set -u
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
runs=${3:-}
driver="$(dirname "$0")/screen_reader.py"
[ -z "$runs" ] || driver="$(dirname "$0")/speech_delays.py"
python="/usr/bin/python3 -B"
work=$(mktemp -d) || exit 1
groups=''
# Each helper in a process group of its own, so that what it started ends with it.
stop_helpers() {
  # shellcheck disable=SC2086
  end_groups $groups
  groups=''
}
trap 'stop_helpers; stop_server; rm -rf "$work"' EXIT
no_skip_in_ci=1
. "$(dirname "$0")/under_display_server.sh"
. "$(dirname "$0")/accessibility_bus_up.sh"

for tool in dbus-daemon dbus-send xdotool setsid openbox speech-dispatcher orca; do
  command -v $tool >/dev/null 2>&1 || cannot_run "$tool is not installed"
done
[ -x $launcher ] || cannot_run "at-spi2-core's bus launcher is not installed"
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || cannot_run "speech-dispatcher's dummy module is missing"
$python -c 'import pyatspi' 2>/dev/null || cannot_run "python3-pyatspi is not installed"

# Orca runs once per user: it refuses to start beside another Orca of the user (the developer's
# own screen reader, or a test beside this one), which it finds by process name among the user's
# processes. The test's Orca runs in a process namespace of its own, where it sees none of them:
# nobody else's Orca is ever replaced or waited for. A stand-in named orca, as the
# user's own would be, runs meanwhile and must still run at the end. Where no such namespace can
# be made (user namespaces not allowed), Orca runs as the user's own would, which it can only while
# no other Orca of the user runs.
if [ "$(id -u)" -eq 0 ]; then
  own_namespace="unshare --pid --fork --mount-proc"
else
  own_namespace="unshare --map-current-user --pid --fork --mount-proc"
fi
if ! $own_namespace true 2>/dev/null; then
  own_namespace=
  others=$(echo $(pgrep -u "$(id -u)" -x orca))
  [ -z "$others" ] || cannot_run "no process namespace of the test's own for Orca (unshare), and another Orca of the user runs (process $others): Orca would refuse to start beside it"
  echo "no process namespace of the test's own for Orca (unshare): Orca runs as the user's own, as no other does"
fi

cp "$demo" "$work/bin/corvale-manager-demo" || exit 1
name=corvale-manager-demo
home="$work/no-home"
start_xvfb

mkdir -p "$work/config/speech-dispatcher" "$work/data/orca" "$work/cache" || exit 1
# The dummy output module: speech goes nowhere, and Orca, which speaks as ever, records it.
cat >"$work/config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF
# Orca's debug file, written line by line so that each utterance can be read as it is said.
printf 'import orca.debug\nif orca.debug.debugFile:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n' \
  >"$work/data/orca/orca-customizations.py"
helper_env="HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
  XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_DIRS=/etc/xdg TMPDIR=$work/tmp GSETTINGS_BACKEND=memory DISPLAY=$display"
# start NAME COMMAND...: COMMAND in a group of its own with the helpers' variables, output in NAME.log.
start() {
  log="$work/$1.log"
  shift
  # shellcheck disable=SC2086
  env $helper_env ${address:+DBUS_SESSION_BUS_ADDRESS=$address} setsid "$@" >"$log" 2>&1 &
  groups="$! $groups"
  started=$!
}

: >"$work/bus-address"
start bus dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 3>"$work/bus-address"
while_it_runs $started 600 "[ -s '$work/bus-address' ]" || { cat "$work/bus.log"; fail "the session bus did not start"; }
address=$(head -n 1 "$work/bus-address")
# As on a desktop where nothing asked for accessibility yet: Orca turns it on.
start launcher $launcher --launch-immediately
while_it_runs $started 600 accessibility_bus_up || { cat "$work/launcher.log"; fail "the accessibility bus did not start"; }
start openbox openbox --sm-disable
start speech speech-dispatcher --run-single --timeout 0 --config-dir "$work/config/speech-dispatcher" \
  --communication-method unix_socket --socket-path default --log-dir "$work/cache"
while_it_runs $started 600 "[ -S '$work/runtime/speech-dispatcher/speechd.sock' ]" ||
  { cat "$work/speech.log"; fail "speech-dispatcher did not start"; }

users_orca=
if [ -n "$own_namespace" ]; then
  mkdir "$work/users-orca" && cp "$(command -v sleep)" "$work/users-orca/orca" || exit 1
  start users_orca "$work/users-orca/orca" 100000
  users_orca=$started
fi

failed=0
# The toolkit's bridge keeps a key event that Orca left unanswered past the bus's time-out (a
# leak of its own, under load): not the program's, so not counted here.
with="DBUS_SESSION_BUS_ADDRESS=$address ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0"

# Orca started afresh, with an empty debug file.
start_orca() {
  : >"$work/orca.debug"
  start orca $own_namespace orca --debug-file="$work/orca.debug"
  orca=$started
  while_it_runs $orca 1200 "grep -q 'SPEECH OUTPUT' '$work/orca.debug'" || { cat "$work/orca.log"; fail "Orca did not start"; }
}

# Orca quit, as a user quits it: a few seconds for its polite end, then none. Past 50 events
# waiting, Orca prunes what it thinks may wait, an announcement among them: the driver waits for
# Orca to work off a key's news before the next key, so a queue that long was the program's.
stop_orca() {
  [ -z "${SCREEN_READER_KEEP:-}" ] || cp "$work/orca.debug" "$SCREEN_READER_KEEP/orca-$what-$(date +%s).debug"
  if grep -q 'EVENT MANAGER: FLOOD?' "$work/orca.debug"; then
    echo "FAILED: $what: Orca's queue passed 50 events, and it pruned some:"
    grep -m 3 -e 'EVENT MANAGER: FLOOD?' -e 'events pruned' "$work/orca.debug"
    failed=1
  fi
  kill -- -$orca 2>/dev/null
  while_it_runs $orca 50 false
  kill -s KILL -- -$orca 2>/dev/null
  wait $orca 2>/dev/null
  groups=$(echo "$groups" | sed "s/\\b$orca\\b//")
}

# drive WHAT: the running demo driven through WHAT; its status in driven.
drive() {
  what=$1
  in_foreground env $helper_env DBUS_SESSION_BUS_ADDRESS=$address timeout 1500 $python "$driver" $pid "$what" "$work/orca.debug" \
    ${runs:+"$work/delays"}
  driven=$?
}

# chosen WHAT: WHAT is among the runs SCREEN_READER_ONLY names (as "update grid"), or it is unset.
chosen() {
  case " ${SCREEN_READER_ONLY:-$1} " in *" $1 "*) return 0 ;; esac
  return 1
}
[ -z "${SCREEN_READER_ONLY:-}" ] || echo "only the runs $SCREEN_READER_ONLY (SCREEN_READER_ONLY)"

# run WHAT [DEMO OPTIONS...]: Orca started afresh, then the demo with the options, driven through WHAT.
# With poll=1 another client asks the window something every 0.3 s meanwhile: what is said must not
# wait for it.
run() {
  chosen "$1" || return 0
  what=$1
  shift
  options="$*"
  start_orca
  start_mapped
  poller=''
  if [ "${poll:-0}" = 1 ]; then
    start poller $python "$driver" $pid poll
    poller=$started
  fi
  drive "$what"
  if [ -n "$poller" ]; then
    kill -- -$poller 2>/dev/null
    wait $poller 2>/dev/null
    groups=$(echo "$groups" | sed "s/\\b$poller\\b//")
  fi
  end_driven_program
  stop_orca
  rm -rf "$work/tmp/"*
}

# A reader that starts after the program, and one that quits and starts again, is heard as well:
# the demo starts while nobody listens, on a desktop whose accessibility flag is on (the toolkit
# reads it only at its start, and so comes onto the accessibility bus), then Orca starts ("late"),
# quits, and starts again ("back").
returning_run() {
  chosen returning || return 0
  options="$*"
  accessibility_flag true
  start_mapped
  for what in returning_late returning_back; do
    start_orca
    drive $what
    stop_orca
    [ "$driven" -eq 0 ] || break
  done
  end_driven_program
  accessibility_flag false
  rm -rf "$work/tmp/"*
}

accessibility_flag() {
  env $helper_env DBUS_SESSION_BUS_ADDRESS=$address dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:$1 >/dev/null ||
    fail "the accessibility flag not set to $1"
}

if [ -n "$runs" ]; then
  : >"$work/delays"
  for _ in $(seq "$runs"); do
    run update
    run grid --product 0x6010 1.2
  done
  $python "$driver" summary "$work/delays"
  exit $failed
fi
poll=1
run update --headset-away 4
poll=0
run grid --product 0x6010 1.2
run pages --product 0x6010 1.2
run context_menu
run fm_message --product 0x6010 1.2
run close_signal
run close_button
returning_run --product 0x6010 1.2
[ -z "$users_orca" ] || kill -0 $users_orca 2>/dev/null || { echo "FAILED: the user's own Orca (a stand-in) did not run on to the end"; failed=1; }
exit $failed
