#!/bin/sh
# The display server killed under the program's mapped window while a worker is inside libcurl,
# RUNS times each (40 when not given), at a random moment within a few milliseconds of:
# - starting: libcurl being loaded and set up for the check for a newer version of the program;
# - running: that check's transfer under way, its server (a proxy that holds the tunnel silent)
#   holding the answer.
# Every run must end in order: status 1, no abort, no library exit handler run under the worker,
# nothing left in the temporary folder, and the toolkit's line about the lost display on standard
# error unless the user's logging rules silence the toolkit's warnings. SILENCED_BY, when given,
# silences them as a user may: QT_LOGGING_RULES with '*.warning=false' (all-warnings) or with
# 'default.warning=false' (default-warnings), or a qtlogging.ini in the user's settings folder
# that turns every category off (settings-file). All runs are made, then each failed one is listed.
# Exits 77 (skipped) where Xvfb cannot start.
# Usage: display_lost.sh PROGRAM HOLDING_PROXY EXIT_MARK_LIBRARY [RUNS [SILENCED_BY]]
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
holding_proxy=$2
exit_mark_library=$3
runs=${4:-40}
silenced_by=${5:-}
work=$(mktemp -d) || exit 1
proxy=
trap 'stop_server; [ -n "$proxy" ] && kill $proxy 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/under_display_server.sh"
cp "$program" "$work/bin/corvale-manager" || exit 1
name=corvale-manager home=$work/home
case $silenced_by in
  '') ;;
  all-warnings) rules='*.warning=false' ;;
  default-warnings) rules='default.warning=false' ;;
  settings-file)
    mkdir -p "$work/config/QtProject" || exit 1
    printf '[Rules]\n*=false\n' >"$work/config/QtProject/qtlogging.ini" || exit 1 ;;
  *) echo "no such way to silence the warnings: $silenced_by"; exit 2 ;;
esac
[ -z "$silenced_by" ] || toolkit_line=silenced

"$holding_proxy" >"$work/proxy" &
proxy=$!
tries=0
until [ -s "$work/proxy" ]; do
  tries=$((tries + 1))
  [ $tries -le 600 ] && kill -0 $proxy 2>/dev/null || { echo "the holding proxy did not start"; exit 1; }
  sleep 0.1
done
with="https_proxy=http://127.0.0.1:$(head -n 1 "$work/proxy")"

curl_loaded() { grep -q libcurl /proc/$pid/maps 2>/dev/null; }
tunnels() { grep -c '^held$' "$work/proxy"; }

# Polls `$1` with no pause, so that the kill comes within a few milliseconds of it, for at most a
# minute; false when the program ended or the time ran out first.
as_soon_as() {
  deadline=$(($(date +%s) + 60))
  until eval "$1"; do
    kill -0 $pid 2>/dev/null && [ "$(date +%s)" -lt $deadline ] || return 1
  done
}

failures=
# One run of `$1` (starting, running): the server killed at a random moment up to 20 ms after the
# condition `$2` holds.
run() {
  start_xvfb
  start_mapped
  as_soon_as "$2" || { kill -KILL $pid 2>/dev/null; fail "$1: it never got there: $2"; }
  delay=$(shuf -i 0-20 -n 1)
  [ "$delay" -eq 0 ] || sleep "$(printf '0.%03d' "$delay")"
  kill_xvfb
  end_of_program $pid
  ended_in_order $? && return
  echo "$1, killed $delay ms after: $problem; its standard error:"
  cat "$work/stderr"
  failures="$failures
$1: $problem"
}

for i in $(seq "$runs"); do
  run starting curl_loaded
done
for i in $(seq "$runs"); do
  before=$(tunnels)
  run running '[ $(tunnels) -gt $before ]'
done
if [ -n "$failures" ]; then
  echo "of $runs runs each, these did not end in order:$failures"
  exit 1
fi
echo "$runs runs each${silenced_by:+, warnings silenced ($silenced_by)}: every one ended with status 1, nothing left"
