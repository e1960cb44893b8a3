#!/bin/sh
# The demo under an X server (Xvfb) with no session bus in its environment, as in a bare X session:
# the toolkit asks the bus whether an assistive technology listens, and the bus library starts one
# for the display (dbus-launch --autolaunch) that the session's other programs then share. That bus
# starts as the programs the demo starts itself do, with no signal blocked and SIGPIPE and SIGXFSZ
# at their defaults, and one SIGTERM ends it. The test then ends what the start left (the bus and
# dbus-launch's watch over the display) by their process ids, and the bus's socket in /tmp.
# Exits 77 (skipped) where Xvfb or dbus-launch is missing, or the machine has no id (which the bus
# library needs) and the test cannot give it one in a mount namespace of its own.
# Usage: autolaunched_bus.sh DEMO EXIT_MARK_LIBRARY
set -u
command -v dbus-launch >/dev/null 2>&1 || { echo "skipped: dbus-launch (dbus-x11) is not installed"; exit 77; }
has_machine_id() { [ -s /var/lib/dbus/machine-id ] || [ -s /etc/machine-id ]; }
# A container image may come without one: as root the test makes one that only it sees.
if ! has_machine_id && [ -z "${own_machine_id:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
  export own_machine_id=1
  exec unshare --mount --propagation private sh -c \
    'mount -t tmpfs tmpfs /var/lib/dbus && dbus-uuidgen >/var/lib/dbus/machine-id ||
       { echo "skipped: the machine has no id, and none could be made for the test"; exit 77; }
     exec sh "$0" "$@"' "$0" "$@"
fi
has_machine_id || { echo "skipped: the machine has no id (/etc/machine-id) to start a bus by"; exit 77; }
. "$(dirname "$0")/program_end.sh"
demo=$1
exit_mark_library=$2
work=$(mktemp -d) || exit 1
socket=
trap 'stop_server; end_started; [ -z "$socket" ] || rm -f "$socket"; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
cp "$demo" "$work/bin/corvale-manager-demo" || exit 1

# The processes started for the demo, the demo aside: they carry its home folder in their
# environment. Zombies (whose environment is gone) are not listed.
started() {
  for environ in /proc/[0-9]*/environ; do
    started_pid=${environ#/proc/}
    started_pid=${started_pid%/environ}
    [ "$started_pid" != "${pid:-}" ] || continue
    grep -qsxzF "HOME=$work/home" "$environ" && echo "$started_pid"
  done
}

# Whether process $1 is gone or a zombie that nobody reaped yet.
gone() { [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# Ends whatever is left of them: SIGTERM, then SIGKILL after 5 s.
end_started() {
  left=$(started)
  [ -n "$left" ] || return 0
  # shellcheck disable=SC2086
  kill -TERM $left 2>/dev/null
  for p in $left; do
    tries=0
    until gone "$p" || [ $tries -ge 50 ]; do
      tries=$((tries + 1))
      sleep 0.1
    done
    gone "$p" || kill -KILL "$p" 2>/dev/null
  done
}

start_xvfb
name=corvale-manager-demo home=$work/home bus=autolaunch
start_mapped
bus_file() { cat "$home/.dbus/session-bus/"* 2>/dev/null; }
await 'bus_file | grep -q "^DBUS_SESSION_BUS_PID=[0-9]"'
socket=$(bus_file | sed -n "s/^DBUS_SESSION_BUS_ADDRESS='unix:path=\(\/tmp\/dbus-[^,']*\)[,'].*/\1/p")
bus_pid=$(bus_file | sed -n 's/^DBUS_SESSION_BUS_PID=\([0-9]*\)$/\1/p')
started | grep -qx "$bus_pid" || fail "the bus named in $home/.dbus is not one started for the demo"
[ "$(cat "/proc/$bus_pid/comm")" = dbus-daemon ] || fail "process $bus_pid is not the bus"

status=$(cat "/proc/$bus_pid/status")
mask() { printf '%s\n' "$status" | sed -n "s/^$1:[[:space:]]*//p"; }
echo "the bus: SigBlk $(mask SigBlk), SigIgn $(mask SigIgn)"
[ "$(mask SigBlk)" = 0000000000000000 ] || fail "the bus started with signals blocked: SigBlk $(mask SigBlk)"
# SIGPIPE (13) and SIGXFSZ (25).
[ $((0x$(mask SigIgn) & 0x1001000)) -eq 0 ] || fail "the bus started with SIGPIPE or SIGXFSZ ignored: SigIgn $(mask SigIgn)"

kill -TERM "$bus_pid"
tries=0
until gone "$bus_pid"; do
  tries=$((tries + 1))
  [ $tries -le 50 ] || fail "the bus did not end within 5 s of SIGTERM"
  sleep 0.1
done
echo "SIGTERM ended the bus"

kill -TERM $pid
end_of_program $pid
status=$?
[ $status -eq 0 ] || fail "the demo ended with status $status"
