#!/usr/bin/env bash
# Installs the Debian package as a user would, in a fresh minimal Debian 12 root: `apt-get install
# ./the.deb` with apt's defaults (Recommends too). Then every package it names is installed, the
# program started in the root with an empty home shows its window on an X server outside it and
# ends on SIGTERM with status 0, its settings saved, `apt-get purge` leaves none of its files and
# no new one, and each language of the program is drawn with the face it should be. Must run as
# root.
#
#   bash scripts/install_check.sh DEB
#
# The clean root (debootstrap's minbase, made by mmdebstrap from the machine's apt sources) is
# kept as a tar file in /var/cache/corvale-install-check (INSTALL_CHECK_CACHE names another
# folder) and unpacked afresh for every run; one older than a week is made again. The packages
# apt downloads are kept there too (archives/), so that a later run installs without fetching
# them again. Runs on one machine share that folder, so each waits for the one before it to end
# (at most INSTALL_CHECK_WAIT seconds, default 1800), through the lock file there.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tests/app/program_end.sh"
. "$top/scripts/run_checks.sh"
deb=$(realpath "$1")
cache=${INSTALL_CHECK_CACHE:-/var/cache/corvale-install-check}
base=$cache/bookworm-minbase.tar
[ "$(id -u)" -eq 0 ] || { echo "the install check needs root (chroot)"; exit 1; }

# The check runs again under flock, which holds the lock until the check ends; the check and what
# it starts do not hold it (-o), so that nothing the check leaves behind (a watchdog's sleep) holds
# it after the end. flock ends with 75 when the lock is held (-n) or stays held (-w).
if [ -z "${CORVALE_INSTALL_CHECK_LOCKED:-}" ]; then
  wait_seconds=${INSTALL_CHECK_WAIT:-1800}
  mkdir -p "$cache"
  locked() { CORVALE_INSTALL_CHECK_LOCKED=1 flock -o -E 75 "$@" "$cache/lock" bash "$0" "$deb"; }
  locked -n
  status=$?
  if [ $status -eq 75 ]; then
    echo "waiting for another install check to end (it holds $cache/lock), at most $wait_seconds s"
    locked -w "$wait_seconds"
    status=$?
    [ $status -ne 75 ] || echo "$cache/lock still held after $wait_seconds s"
  fi
  exit $status
fi

if [ -z "$(find "$base" -mtime -7 2>/dev/null)" ]; then
  sources=$(ls /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | while read -r f; do
    [ -s "$f" ] && grep -qv '^\s*\(#\|$\)' "$f" && echo "$f"; done)
  echo "making the clean root $base"
  rm -f "$cache/new.tar"
  # shellcheck disable=SC2086
  mmdebstrap --quiet --variant=minbase bookworm "$cache/new.tar" $sources || exit 1
  mv "$cache/new.tar" "$base"
fi

scratch=$(mktemp -d /var/tmp/corvale-install-check.XXXXXX)
root=$scratch/root
display=
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  umount "$root/proc" "$root/var/cache/apt/archives" 2>/dev/null
  # The packages' cache is bound on the same file system: removing through it would empty it.
  if mountpoint -q "$root/proc" || mountpoint -q "$root/var/cache/apt/archives"; then
    echo "$root still has mounts: left in place" >&2
  else
    rm -rf --one-file-system "$scratch"
  fi
}
trap cleanup EXIT
mkdir "$root" "$cache/archives" "$cache/archives/partial" 2>/dev/null
{
  tar -C "$root" -xf "$base" &&
    mount -t proc proc "$root/proc" &&
    mount --bind "$cache/archives" "$root/var/cache/apt/archives" &&
    cp /etc/resolv.conf "$root/etc/resolv.conf" &&
    # dpkg's syncs of every file protect a root that must survive a power cut, not this one.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io" &&
    cp "$deb" "$root/tmp/"
} || { echo "could not lay out the fresh root in $root"; exit 1; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# Every file of the root outside the folders apt, dpkg and the running program change anyway.
files_of_root() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache/apt -o -path ./var/lib/apt \
    -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./var/cache/debconf -o -path ./root \) -prune -o \
    -print | sort)
}

installed() {
  in_root apt-get update -qq || return 1
  in_root apt-get install -y -q "./tmp/${deb##*/}" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; return 1; }
  in_root apt-get autoclean -qq
  grep -E '^(Setting up|The following NEW)' "$scratch/install.log" | grep -c '^Setting up' | sed 's/$/ packages set up/'
}

# apt installed each package that Depends and Recommends name (of alternatives, one at least), or
# one that provides it: a name only provided (as the toolkit's interface, which dpkg-shlibdeps
# names for its private symbols) is met by an installed package whose Provides has that name. As
# for packages, versions are apt's to meet. The package check sees that they name what a default
# installation needs.
everything_named_installed() {
  ok=0
  named=0
  provided=$(in_root dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' | sed -n 's/^ii *|//p' | tr ',' '\n' |
    sed 's/(.*//; s/:any//; s/ //g')
  while read -r alternatives; do
    [ -n "$alternatives" ] || continue
    named=$((named + 1))
    installed=
    for package in $(printf '%s\n' "$alternatives" | tr '|' '\n' | sed 's/(.*//; s/:any//'); do
      [ "$(in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = 'install ok installed' ] ||
        grep -qxF "$package" <<<"$provided" || continue
      installed=$package
    done
    [ -n "$installed" ] || { echo "not installed: $alternatives"; ok=1; }
  done < <(dpkg-deb --field "$deb" Depends Recommends | sed 's/^[A-Za-z]*: *//' | tr ',' '\n')
  [ $ok -ne 0 ] || echo "all $named packages that Depends and Recommends name are installed"
  return $ok
}

# Each of the program's languages as fontconfig names it, and the faces that may draw it where
# the program asks for Arial, its font: for the Latin and Cyrillic ones a face with Arial's
# metrics, for which the layouts are made; for Japanese, Chinese (simplified) and Korean a face
# with that language's own forms of Han (and Kana or Hangul).
faces="en fr de it es nl ru fi|Liberation Sans|Arimo
ja|Noto Sans CJK JP
zh-cn|Noto Sans CJK SC
ko|Noto Sans CJK KR"

# The face a language is drawn with: the first of fontconfig's choices for Arial in that language
# that covers the language.
face_for() {
  in_root fc-match -s -f '%{family[0]}|%{lang}\n' "Arial:lang=$1" | grep -m 1 -E "\|$1(\||\$)" | cut -d'|' -f1
}

# Japanese, Chinese and Korean draw Han in forms of their own: each of them has one face, its own,
# as a face allowed besides it, or to two of them, would pass one drawn in another's forms.
cjk_faces_apart() {
  ok=0
  own=
  for language in ja zh-cn ko; do
    allowed=$(awk -F'|' -v l="$language" '{ n = split($1, ls, " "); for (i = 1; i <= n; i++) if (ls[i] == l) print }' \
      <<<"$faces" | cut -d'|' -f2-)
    case $allowed in
      '' | *'|'* | *$'\n'*) echo "$language: allowed ${allowed:-no face}, not one face of its own"; ok=1 ;;
      *) own="$own$allowed"$'\n' ;;
    esac
  done
  shared=$(printf '%s' "$own" | sort | uniq -d)
  [ -z "$shared" ] || { echo "allowed to more than one of ja, zh-cn, ko:" $shared; ok=1; }
  return $ok
}

every_language_has_its_face() {
  cjk_faces_apart || return 1
  # fc-match is no part of what the program needs: brought in for the check only.
  in_root apt-get install -y -q --no-install-recommends fontconfig >/dev/null 2>&1 || return 1
  ok=0
  while IFS='|' read -r languages allowed; do
    for language in $languages; do
      face=$(face_for "$language")
      if tr '|' '\n' <<<"$allowed" | grep -xF "$face" >/dev/null; then
        echo "$language: $face"
      else
        echo "$language: ${face:-no face}, not $(printf '%s' "$allowed" | sed 's/|/ or /g')"
        ok=1
      fi
    done
  done <<<"$faces"
  return $ok
}

# The server picks a free display and names it once it accepts connections: sets xvfb and display
# (empty when it did not start).
start_display() {
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  xvfb=$!
  display=
  while_it_runs $xvfb 100 "grep -q '^[0-9][0-9]*\$' $scratch/display" && display=:$(cat "$scratch/display")
}

# The program as a user without privileges runs it, with an empty home folder, on the X server's
# abstract socket (the root shares the machine's network); xdotool sees its window mapped.
window_shown_and_closed() {
  [ -n "$display" ] || { echo "Xvfb did not start"; cat "$scratch/xvfb.log"; return 1; }
  mkdir -p "$root/tmp/home" "$root/tmp/runtime"
  chown nobody:nogroup "$root/tmp/home" "$root/tmp/runtime"
  chmod 700 "$root/tmp/runtime"
  chroot --userspec=nobody:nogroup "$root" env -i PATH=/usr/bin:/bin HOME=/tmp/home \
    XDG_RUNTIME_DIR=/tmp/runtime DISPLAY="$display" LANG=C.UTF-8 corvale-manager 2>"$scratch/stderr" &
  pid=$!
  comes_to $pid "DISPLAY=$display xdotool search --onlyvisible --pid $pid >/dev/null 2>&1" \
    "no window shown" "$scratch/stderr" || return 1
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid $pid | head -n 1)
  echo "window $window: $(DISPLAY=$display xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
  # Page 1 shown: its check for a newer version has opened libcurl.
  while_it_runs $pid 300 "grep -q 'libcurl\.so\.4' /proc/$pid/maps 2>/dev/null"
  closed_and_saved $pid "$scratch/stderr" "$root/tmp/home" || return 1
  echo "closed with status 0, settings saved below the home folder"
}

# After the purge, no file of the package is left and no file is new.
purged_clean() {
  in_root dpkg-query -L corvale-manager | sort >"$scratch/package-files"
  files_of_root >"$scratch/before"
  in_root apt-get purge -y -q corvale-manager >"$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; return 1; }
  files_of_root >"$scratch/after"
  ok=0
  left=$(while read -r f; do [ -d "$root$f" ] || [ ! -e "$root$f" ] || echo "$f"; done <"$scratch/package-files")
  [ -z "$left" ] || { echo "left after purge:" $left; ok=1; }
  new=$(comm -13 "$scratch/before" "$scratch/after")
  [ -z "$new" ] || { echo "new after purge:" $new; ok=1; }
  gone=$(comm -23 "$scratch/before" "$scratch/after" | grep -c .)
  echo "$(grep -c . "$scratch/package-files") paths of the package, $gone gone with it"
  state=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' corvale-manager 2>/dev/null)
  [ -z "$state" ] || [ "${state:0:1}" = u ] || { echo "dpkg still has the package: $state"; ok=1; }
  return $ok
}

start_display
needed_by_rest=installed
run_checks install installed everything_named_installed window_shown_and_closed purged_clean \
  every_language_has_its_face
