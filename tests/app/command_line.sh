#!/bin/sh
# --version and --help answer on standard output with status 0 before any display is opened: with
# none, with one that cannot be opened, and with one; an output they cannot write (closed, full, a
# pipe whose reader has gone) is named on standard error with status 1; an option nobody takes
# ends the program with one line on standard error and status 2, as does a LANGUAGE of the demo's
# that names none, a --product that names no product it can simulate or a bad version, a
# --headset-away outside 1 to 30 seconds, and a --product or --headset-away beside a walk or
# --first-page; the toolkit's own options still reach the toolkit, -display with
# DISPLAY unset among them, and the demo's own options work in any order among them (with
# -platform, the demo shows its first page and closes; its screenshot walk starts in the language
# asked for).
# Usage: command_line.sh PROGRAM DEMO VERSION
set -u
. "$(dirname "$0")/program_end.sh"
program=$1
demo=$2
version=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failed=0

# check WHAT EXPECTED-STATUS STDOUT-PATTERN STDERR-LINES STDERR-PATTERN COMMAND...
check() {
  what=$1
  expected=$2
  pattern=$3
  lines=$4
  said_pattern=$5
  shift 5
  # A program that opens its window in place of answering is ended after a minute.
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  status=$?
  said=$(cat "$work/err")
  if [ $status -ne "$expected" ] || { [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/out"; } ||
     [ "$(grep -c '' "$work/err")" -ne "$lines" ] || { [ -n "$said_pattern" ] && ! grep -q -- "$said_pattern" "$work/err"; }; then
    echo "$what: status $status (expected $expected), printed:"
    cat "$work/out"
    echo "said: $said"
    failed=1
  fi
}

no_display="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=$work XDG_RUNTIME_DIR=$work/runtime"
for binary in "$program" "$demo"; do
  name=$(basename "$binary")
  # No display, one that cannot be opened (a connection to it would fail), one that can.
  for display in "NO_DISPLAY=1" "DISPLAY=:4711" "QT_QPA_PLATFORM=offscreen"; do
    run="$no_display $display $binary"
    check "$name --version ($display)" 0 "^$name $version\$" 0 "" $run --version
    check "$name --help ($display)" 0 "^  --version" 0 "" $run --help
    check "$name --frobnicate ($display)" 2 "" 1 "--frobnicate.*--help" $run -platform offscreen --frobnicate
  done
  [ "$(grep -c '' "$work/out")" -eq 0 ] || { echo "$name: a bad option printed on standard output"; failed=1; }
  # As GNU programs name it.
  for case in "--version closed Bad file descriptor" "--help /dev/full No space left on device" \
              "--help reader-gone Broken pipe" "--version reader-gone Broken pipe"; do
    set -- $case
    option=$1 output=$2
    shift 2
    if [ "$output" = closed ]; then
      timeout 60 "$binary" "$option" >&- 2>"$work/err"
    elif [ "$output" = reader-gone ]; then
      rm -f "$work/pipe"
      reader_gone_pipe "$work/pipe" || exit 1
      timeout 60 "$binary" "$option" >&3 2>"$work/err"
    else
      timeout 60 "$binary" "$option" >"$output" 2>"$work/err"
    fi
    status=$?
    exec 3>&-
    if [ $status -ne 1 ] || [ "$(cat "$work/err")" != "$name: write error: $*" ]; then
      echo "$name $option, its output $output: status $status (expected 1), said: $(cat "$work/err")"
      failed=1
    fi
  done
  # Chosen on the command line alone: a display that cannot be opened is named as the one chosen.
  check "$name -display naming no server" 1 "" 1 "cannot open the display (-display :4711)" \
    $no_display "$binary" -display :4711
done
check "the program's help names its manual page" 0 "man corvale-manager" 0 "" env QT_QPA_PLATFORM=offscreen "$program" --help

for arguments in "--screenshots $work/shots 11" "--screenshots $work/shots x -platform offscreen" \
                 "--first-page --screenshots $work/shots" "--product 0x4D21" "--product 5510x" \
                 "--product 0x5510 3" "--product 0x5510 3.256 -platform offscreen" "--product 0x5510 --first-page" \
                 "--headset-away 0" "--headset-away 31" "--headset-away 5 --first-page"; do
  check "the demo $arguments" 2 "" 1 "see corvale-manager-demo --help" $no_display "$demo" $arguments
done
[ ! -e "$work/shots" ] || { echo "a refused walk made its folder"; failed=1; }
for arguments in "--first-page -platform offscreen --style=fusion -reverse --qwindowtitle Title" \
                 "-platform offscreen --first-page"; do
  check "the demo $arguments" 0 "" 0 "" $no_display "$demo" $arguments
done

# walk LANGUAGE ARGUMENTS...: the demo's walk, given ARGUMENTS, takes its first picture in LANGUAGE
# ("10-Finnish"); it is ended by SIGTERM once it has.
walk() {
  language=$1
  shift
  rm -rf "$work/shots"
  $no_display env --default-signal=TERM "$demo" "$@" >/dev/null 2>"$work/err" &
  pid=$!
  while_it_runs $pid 600 '[ -n "$(ls -A "$work/shots" 2>/dev/null)" ]'
  first=$(ls "$work/shots" 2>/dev/null | head -n 1)
  kill -TERM $pid 2>/dev/null
  # Without the shell's word that its job was terminated.
  end_of_program $pid 2>/dev/null
  case $first in
    "$language"-*) ;;
    *) echo "the demo $*: its first picture '$first', not one in $language; said: $(cat "$work/err")"; failed=1 ;;
  esac
}
walk 10-Finnish --screenshots "$work/shots" 10 -platform offscreen
walk 03-Italian -platform offscreen --screenshots "$work/shots" 3 -reverse
exit $failed
