#!/usr/bin/env bash
# Checks the Debian package as the distribution checks packages: lintian with no error or warning
# and no override, the AppStream listing and the desktop entry valid, every file it promises in
# place as its source has it, md5sums for every file, no link of the installed documents leading
# to a file that is not installed, its version the project's, and Depends naming the libraries
# the program opens itself, by the names their runtime packages ship and at versions that have
# every call it binds and the behaviour it needs. Then the program, unpacked from the package,
# starts offscreen with an empty home folder, shows page 1 and closes on SIGTERM with status 0.
#
#   bash scripts/package_check.sh [DEB]
#
# With no package named it makes one first (scripts/package.sh, warnings as errors). CI runs it
# after the tests (scripts/test.sh).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tests/app/program_end.sh"
. "$top/scripts/run_checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ $# -ge 1 ]; then
  deb=$(realpath "$1")
else
  PACKAGE_DIR=$scratch CORVALE_WERROR=ON bash "$top/scripts/package.sh" >"$scratch/build.log" 2>&1 || {
    cat "$scratch/build.log"
    exit 1
  }
  deb=$(tail -n 1 "$scratch/build.log")
fi
root=$scratch/root
control=$scratch/control
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$control"
depends=$(dpkg-deb --field "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
echo "Recommends: $(dpkg-deb --field "$deb" Recommends)"

# An override would hide what lintian says, so the package has none.
lintian_clean() {
  out=$(lintian --fail-on error,warning "$deb" 2>&1)
  status=$?
  printf '%s\n' "$out" | grep -v 'running with root privileges'
  if [ -e "$root/usr/share/lintian/overrides" ]; then
    echo "the package overrides lintian:" $(ls "$root/usr/share/lintian/overrides")
    status=1
  fi
  return $status
}

# The version the program reports and the package's are one: project(VERSION)'s, which the
# program answers --version with.
version_is_the_projects() {
  reported=$("$root/usr/bin/corvale-manager" --version)
  packaged=$(dpkg-deb --field "$deb" Version)
  echo "package $packaged, program: $reported"
  [ "$reported" = "corvale-manager $packaged" ]
}

# Each file the package promises, as its source has it: "installed-path source-path", the manual
# page compressed.
promised_files() {
  echo "usr/lib/udev/rules.d/70-corvale.rules dist/70-corvale.rules"
  echo "usr/share/doc/corvale-manager/README.md dist/README.installed.md"
  echo "usr/share/doc/corvale-manager/copyright debian/copyright"
  echo "usr/share/metainfo/example.corvale.DeviceManager.metainfo.xml dist/example.corvale.DeviceManager.metainfo.xml"
  echo "usr/share/applications/corvale-manager.desktop dist/corvale-manager.desktop"
  echo "usr/share/man/man1/corvale-manager.1.gz dist/corvale-manager.1"
  for doc in "$top"/docs/*; do
    echo "usr/share/doc/corvale-manager/docs/${doc##*/} docs/${doc##*/}"
  done
  for icon in "$top"/dist/icons/*/corvale-manager.png; do
    size=${icon%/*}
    echo "usr/share/icons/hicolor/${size##*/}/apps/corvale-manager.png dist/icons/${size##*/}/corvale-manager.png"
  done
}

promised_files_present() {
  ok=0
  [ -x "$root/usr/bin/corvale-manager" ] || { echo "no program usr/bin/corvale-manager"; ok=1; }
  [ -f "$root/usr/share/doc/corvale-manager/changelog.gz" ] || { echo "no changelog.gz"; ok=1; }
  while read -r installed source; do
    if [ ! -f "$root/$installed" ]; then
      echo "missing: /$installed"
      ok=1
    elif ! case $installed in *.gz) zcat "$root/$installed" ;; *) cat "$root/$installed" ;; esac |
      cmp -s - "$top/$source"; then
      echo "/$installed differs from $source"
      ok=1
    fi
  done < <(promised_files)
  [ $ok -ne 0 ] || echo "$(promised_files | wc -l) files as their sources have them"
  return $ok
}

# md5sums lists every file of the package, each with its sum.
md5sums_complete() {
  [ -f "$control/md5sums" ] || { echo "no md5sums"; return 1; }
  (cd "$root" && md5sum --quiet -c "$control/md5sums") || return 1
  listed=$(sed 's/^[0-9a-f]*  //' "$control/md5sums" | sort)
  shipped=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
  unlisted=$(comm -13 <(printf '%s\n' "$listed") <(printf '%s\n' "$shipped"))
  [ -z "$unlisted" ] || { echo "not in md5sums:" $unlisted; return 1; }
}

installed_links_lead_somewhere() { sh "$top/tests/markdown_links.sh" "$root/usr/share/doc/corvale-manager"; }

listing_valid() { appstreamcli validate-tree --no-net "$root"; }

# desktop-file-validate says nothing about an entry it finds no fault with, not even a hint.
desktop_entry_valid() {
  out=$(desktop-file-validate "$root/usr/share/applications/corvale-manager.desktop" 2>&1)
  status=$?
  [ -z "$out" ] || echo "$out"
  [ $status -eq 0 ] && [ -z "$out" ]
}

# The runtime package of each library the program opens itself, as "package prefix-of-its-calls
# oldest-version": beside the calls, whose versions the symbols files give, the oldest version has
# what the program needs of the library's behaviour (hidapi's hidraw backend reports the usage
# page, which finds the vendor interfaces, from 0.10.0 on).
late_libraries="libhidapi-hidraw0 hid_ 0.10.0
libusb-1.0-0 libusb_ 0
libcurl4 curl_ 0"

# The version Depends asks of package $1; empty when it names no version or not the package.
depends_version() {
  printf '%s\n' "$depends" | tr ',' '\n' | sed -n "s/^ *$1 *(>= *\([^)]*\)).*/\1/p"
}

late_libraries_depended_on() {
  ok=0
  while read -r package prefix oldest; do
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

# Depends asks of each late library at least its oldest version above and the version its
# distribution's symbols file gives for every call the program binds: the names it looks up are strings in the program (among
# others that merely begin alike, which the symbols file does not list).
versions_have_the_calls() {
  ok=0
  while read -r package prefix oldest; do
    symbols=$(dpkg-query --control-path "$package" symbols)
    [ -n "$symbols" ] || { echo "$package: no symbols file installed"; ok=1; continue; }
    need=$oldest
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
  comes_to $pid "grep -q 'libcurl\.so\.4' /proc/$pid/maps 2>/dev/null" "no page 1 (libcurl not opened)" \
    "$scratch/stderr" || return 1
  closed_and_saved $pid "$scratch/stderr" "$home" || return 1
  echo "page 1 shown, closed with status 0, settings saved below the home folder"
}

run_checks package lintian_clean version_is_the_projects listing_valid desktop_entry_valid \
  promised_files_present md5sums_complete installed_links_lead_somewhere late_libraries_depended_on \
  opened_names_installed versions_have_the_calls unpacked_program_runs
