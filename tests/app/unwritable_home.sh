#!/bin/sh
# Started by a user who cannot write the home folder, the installed program (no IMG folder beside
# it) opens its window, runs on, and at a close says in one line which folder it could not write,
# the home's settings folder, and why; it ends with status 0. Needs root to run it as another user
# (nobody); skipped otherwise.
# Usage: unwritable_home.sh PROGRAM
set -u
. "$(dirname "$0")/program_end.sh"
[ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || { echo "needs root and setpriv"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/home" "$work/bin"
mkdir -m 700 "$work/runtime"
chown 65534 "$work/runtime"
cp "$1" "$work/bin/corvale-manager"
setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS="${TSAN_OPTIONS:-}" "$work/bin/corvale-manager" >"$work/out" 2>&1 &
pid=$!
# SIGTERM blocked: the signal thread takes it from here on and hands the close to the window.
if ! while_it_runs $pid 600 '[ $(( 0x$(sed -n "s/^SigBlk:[[:space:]]*//p" /proc/$pid/status 2>/dev/null || echo 0) & 0x4000 )) -ne 0 ]'; then
  echo "it did not start:"; cat "$work/out"; exit 1
fi
kill -TERM $pid
end_of_program $pid
status=$?
cat "$work/out"
expected="corvale-manager: cannot write the settings file in $work/home/.local/share/corvale-manager/IMG (Permission denied)"
[ $status -eq 0 ] && [ "$(cat "$work/out")" = "$expected" ] || { echo "expected status 0 and: $expected"; exit 1; }
