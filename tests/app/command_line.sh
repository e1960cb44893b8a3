#!/bin/sh
# --version and --help answer on standard output with status 0 before any display is opened: with
# none, with one that cannot be opened, and with one; an option nobody takes ends the program with
# one line on standard error and status 2; the toolkit's own options still reach the toolkit (the
# demo with them shows its first page and closes).
# Usage: command_line.sh PROGRAM DEMO VERSION
set -u
program=$1
demo=$2
version=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# check WHAT EXPECTED-STATUS STDOUT-PATTERN STDERR-LINES COMMAND...
check() {
  what=$1
  expected=$2
  pattern=$3
  lines=$4
  shift 4
  # A program that opens its window in place of answering is ended after a minute.
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  status=$?
  said=$(cat "$work/err")
  if [ $status -ne "$expected" ] || { [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/out"; } ||
     [ "$(grep -c '' "$work/err")" -ne "$lines" ]; then
    echo "$what: status $status (expected $expected), printed:"
    cat "$work/out"
    echo "said: $said"
    failed=1
  fi
}

for binary in "$program" "$demo"; do
  name=$(basename "$binary")
  # No display, one that cannot be opened (a connection to it would fail), one that can.
  for display in "NO_DISPLAY=1" "DISPLAY=:4711" "QT_QPA_PLATFORM=offscreen"; do
    run="env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=$work $display $binary"
    check "$name --version ($display)" 0 "^$name $version\$" 0 $run --version
    check "$name --help ($display)" 0 "^  --version" 0 $run --help
    check "$name --frobnicate ($display)" 2 "" 1 $run -platform offscreen --frobnicate
  done
  [ "$(grep -c '' "$work/out")" -eq 0 ] || { echo "$name: a bad option printed on standard output"; failed=1; }
  grep -q -- "--frobnicate.*--help" "$work/err" || { echo "$name: the line names neither the option nor --help"; failed=1; }
done
check "the program's help names its manual page" 0 "man corvale-manager" 0 env QT_QPA_PLATFORM=offscreen "$program" --help
mkdir -m 700 "$work/runtime"
check "the toolkit's options" 0 "" 0 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
  "$demo" --first-page -platform offscreen --style=fusion -reverse --qwindowtitle Title
exit $failed
