#!/bin/sh
# The screen reader test run RUNS times in a row beside a CPU load, both confined to CPUS (as
# taskset takes them), with four busy workers a core there: a loaded machine's walk without
# loading the other cores. Run it as the user whose Orca it may start (never one whose Orca runs).
# Usage: walks_under_load.sh DEMO EXIT_MARK RUNS [CPUS]     (CPUS defaults to 6,7)
# Each run's output and Orca's debug files go to walk-N/ in the current folder; a line a run says
# its status, the first check that failed, and what Orca's debug files count: events pruned in a
# flood, and lines naming a defunct object ([DEAD]) before Orca's last words in each file.
set -u
demo=$1 exit_mark=$2 runs=$3 cpus=${4:-6,7}
test_script="$(cd "$(dirname "$0")/../tests/app" && pwd)/screen_reader.sh"
workers=$((4 * $(taskset -c "$cpus" nproc)))
taskset -c "$cpus" stress-ng --cpu "$workers" --quiet &
load=$!
walk=
# The walk waited for in the background, so that a signal ends it (and what it started) at once.
trap 'kill $load $walk 2>/dev/null; wait $load $walk 2>/dev/null' EXIT
trap 'exit 143' TERM INT HUP
for n in $(seq "$runs"); do
  dir="$PWD/walk-$n"
  mkdir -p "$dir" || exit 1
  start=$(date +%s)
  CI=true TEST_TIME_LIMIT=${TEST_TIME_LIMIT:-1700} SCREEN_READER_KEEP="$dir" \
    taskset -c "$cpus" sh "$test_script" "$demo" "$exit_mark" >"$dir/output" 2>&1 &
  walk=$!
  wait $walk
  status=$?
  walk=
  pruned=$(cat "$dir"/orca-*.debug 2>/dev/null | sed -n 's/.*EVENT MANAGER: \([0-9]*\) events pruned.*/\1/p' |
    awk '{ n += $1 } END { print n + 0 }')
  # Before each file's last words: what follows them is the program's own end.
  dead=$(for f in "$dir"/orca-*.debug; do
    [ -f "$f" ] && awk '/\[DEAD\]/ { d[++n] = NR } /SPEECH OUTPUT/ { last = NR }
      END { for (i = 1; i <= n; i++) if (d[i] < last) c++; print c + 0 }' "$f"
  done | awk '{ n += $1 } END { print n + 0 }')
  # The first failure: the test's own line, or the driver's, which it prints before the focus.
  check=$(awk '/^the focus was on/ { print prev; exit } /^FAILED|out of time|Traceback/ { print; exit }
    { prev = $0 }' "$dir/output" | cut -c 1-200)
  echo "run $n: status $status in $(($(date +%s) - start)) s; pruned $pruned; [DEAD] before the end $dead${check:+; $check}"
done
