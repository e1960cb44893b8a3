#!/bin/sh
# The program with its standard output and error going to a pipe whose reader has gone (a closed
# log stream, `| head -1`): a line at start (the toolkit's warning of an unknown style) and one at
# the close (the settings file overwritten in place, as its folder refuses new files) cost only
# themselves: it closes on SIGTERM with status 0 and its settings saved. A first run with standard
# error kept shows that the run says both lines. Run as nobody when started as root, so that the
# folders refuse.
# Usage: closed_output.sh PROGRAM
set -u
. "$(dirname "$0")/program_end.sh"
work=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/home" "$work/bin" "$work/bin/IMG" "$work/runtime" || exit 1
cp "$1" "$work/bin/corvale-manager" || exit 1
settings=$work/bin/IMG/CorvalezodidadudediradevorDeviceManager.kelnuconf
as=
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "skipped: run as root, and no setpriv to run it as nobody"; exit 77; }
  as="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chown 65534 "$work/runtime"
fi
chmod 700 "$work/runtime"

# Runs the program with standard output and error to the file or pipe open as descriptor 3, with
# its settings file as a run before left it; closes it once it has started: its status.
run() {
  printf 'keyManagerLanguage=German\r\n' >"$settings" || exit 1
  [ -z "$as" ] || chown 65534 "$settings"
  # The home and the folder beside the program refuse new files, not the settings file.
  chmod 555 "$work/home" "$work/bin/IMG"
  $as env -i HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    QT_STYLE_OVERRIDE=corvale-no-such-style ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
    "$work/bin/corvale-manager" >&3 2>&3 &
  pid=$!
  # SIGTERM blocked: the signal thread takes it from here on and hands the close to the window.
  if ! while_it_runs $pid 600 '[ $(( 0x$(sed -n "s/^SigBlk:[[:space:]]*//p" /proc/$pid/status 2>/dev/null || echo 0) & 0x4000 )) -ne 0 ]'; then
    echo "it did not start"
    kill -KILL $pid 2>/dev/null
    return 99
  fi
  kill -TERM $pid
  end_of_program $pid
}

saved() { grep -q '^keyDeviceTarget=' "$settings"; }

run 3>"$work/said"
status=$?
cat "$work/said"
[ $status -eq 0 ] && saved || { echo "said to a file: ended with status $status, or no settings saved"; exit 1; }
grep -q corvale-no-such-style "$work/said" && grep -q 'overwritten, not replaced' "$work/said" ||
  { echo "said to a file: not the line at start and the one at the close"; exit 1; }

reader_gone_pipe "$work/pipe" || exit 1
run
status=$?
exec 3>&-
[ $status -eq 0 ] || { echo "said to a closed pipe: ended with status $status, not 0"; exit 1; }
saved || { echo "said to a closed pipe: no settings saved"; exit 1; }
echo "said to a closed pipe: closed with status 0, settings saved"
