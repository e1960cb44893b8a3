#!/usr/bin/env bash
# Makes the Debian package (scripts/package.sh, warnings as errors) and checks it as the
# distribution checks packages: lintian with no error or warning that dist/deb/lintian-overrides
# does not explain, the AppStream listing and the desktop entry valid, and Depends naming the
# libraries the program opens itself, by the names their runtime packages ship and at versions
# that have every call it binds. Then the program, unpacked from the package, starts offscreen
# with an empty home folder, shows page 1 and closes on SIGTERM with status 0. CI runs it after
# the tests (scripts/test.sh).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tests/app/program_end.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PACKAGE_DIR=$scratch CORVALE_WERROR=ON bash "$top/scripts/package.sh" >"$scratch/build.log" 2>&1 || {
  cat "$scratch/build.log"
  exit 1
}
deb=$(tail -n 1 "$scratch/build.log")
root=$scratch/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb --field "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"

lintian_clean() {
  out=$(lintian --fail-on error,warning "$deb" 2>&1)
  status=$?
  printf '%s\n' "$out" | grep -v 'running with root privileges'
  return $status
}

listing_valid() { appstreamcli validate-tree --no-net "$root"; }

# desktop-file-validate says nothing about an entry it finds no fault with, not even a hint.
desktop_entry_valid() {
  out=$(desktop-file-validate "$root/usr/share/applications/corvale-manager.desktop" 2>&1)
  status=$?
  [ -z "$out" ] || echo "$out"
  [ $status -eq 0 ] && [ -z "$out" ]
}

# The runtime package of each library the program opens itself, as "package prefix-of-its-calls".
late_libraries="libhidapi-hidraw0 hid_
libusb-1.0-0 libusb_
libcurl4 curl_"

# The version Depends asks of package $1; empty when it names no version or not the package.
depends_version() {
  printf '%s\n' "$depends" | tr ',' '\n' | sed -n "s/^ *$1 *(>= *\([^)]*\)).*/\1/p"
}

late_libraries_depended_on() {
  ok=0
  while read -r package prefix; do
    [ -n "$(depends_version "$package")" ] || { echo "Depends has no versioned $package"; ok=1; }
  done <<<"$late_libraries"
  return $ok
}

# Each library name the program's code opens is a file of a package that Depends names: the
# runtime name (libusb-1.0.so.0), never the link only a -dev package ships (libusb-1.0.so).
opened_names_installed() {
  names=$(grep -rhE '"lib[^"/ ]+\.so[^"]*"' "$top/src" | grep -vE '^\s*//' |
    grep -oE 'lib[^"/ ]+\.so[^"]*' | sort -u)
  [ -n "$names" ] || { echo "no library name found in src/"; return 1; }
  packages=$(printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | sort -u)
  ok=0
  for name in $names; do
    owner=
    for package in $packages; do
      if dpkg -L "$package" 2>/dev/null | grep -q "/$name\$"; then owner=$package; break; fi
    done
    if [ -n "$owner" ]; then echo "$name: in $owner"; else echo "$name: in no package that Depends names"; ok=1; fi
  done
  return $ok
}

# Depends asks of each late library at least the version its distribution's symbols file gives
# for every call the program binds: the names it looks up are strings in the program (among
# others that merely begin alike, which the symbols file does not list).
versions_have_the_calls() {
  ok=0
  while read -r package prefix; do
    symbols=$(dpkg-query --control-path "$package" symbols)
    [ -n "$symbols" ] || { echo "$package: no symbols file installed"; ok=1; continue; }
    need=0
    for call in $(strings -a "$root/usr/bin/corvale-manager" | grep -E "^${prefix}[a-z0-9_]+\$" | sort -u); do
      since=$(awk -v call="$call" '{ split($1, s, "@") } s[1] == call { print $2; exit }' "$symbols")
      [ -n "$since" ] && dpkg --compare-versions "$since" gt "$need" && need=$since
    done
    have=$(depends_version "$package")
    if dpkg --compare-versions "${have:-0}" ge "$need"; then
      echo "$package: Depends asks $have, its calls need $need"
    else
      echo "$package: Depends asks ${have:-no version}, but its calls need $need"
      ok=1
    fi
  done <<<"$late_libraries"
  return $ok
}

# Unpacked from the package, with an empty home: page 1's entry starts the check for a newer
# version of the program, which opens libcurl; SIGTERM then closes the window with status 0 and
# the settings saved below the home folder, as installed (no IMG folder beside the program).
unpacked_program_runs() {
  home=$scratch/home
  mkdir -p "$home" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/corvale-manager" 2>"$scratch/stderr" &
  pid=$!
  if ! while_it_runs $pid 300 "grep -q 'libcurl\.so\.4' /proc/$pid/maps 2>/dev/null"; then
    echo "no page 1 within 30 s (libcurl not opened); its standard error:"
    cat "$scratch/stderr"
    kill -KILL $pid 2>/dev/null
    return 1
  fi
  kill -TERM $pid
  end_of_program $pid
  status=$?
  cat "$scratch/stderr"
  [ $status -eq 0 ] || { echo "ended with status $status"; return 1; }
  ! grep -q 'cannot use' "$scratch/stderr" || return 1
  ls "$home/.local/share/corvale-manager/IMG/"*.kelnuconf >/dev/null 2>&1 || { echo "no settings saved"; return 1; }
  echo "page 1 shown, closed with status 0, settings saved below the home folder"
}

passed=0
failed=0
for check in lintian_clean listing_valid desktop_entry_valid late_libraries_depended_on \
  opened_names_installed versions_have_the_calls unpacked_program_runs; do
  if out=$($check 2>&1); then
    passed=$((passed + 1))
    echo "ok: $check"
  else
    failed=$((failed + 1))
    echo "FAILED: $check"
  fi
  [ -z "$out" ] || printf '%s\n' "$out" | sed 's/^/    /'
done
echo "package: $passed passed, $failed failed"
[ $failed -eq 0 ]
