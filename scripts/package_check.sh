#!/usr/bin/env bash
# Checks the Debian package as the distribution checks packages: lintian with no error or warning
# and no override, on the package and on its source package, the AppStream listing and the desktop
# entry valid and in each of the program's languages, every file it promises in place as its
# source has it, the manual page with its sections, md5sums for every file, no link of the
# installed documents leading to a file that is not installed, its version the project's, Depends
# and Recommends naming what a default installation needs, and Depends naming the libraries the
# program opens itself, by the names their runtime packages ship and at versions that have every
# call it binds and the behaviour it needs. Then the program, unpacked from the package, starts
# offscreen with an empty home folder, shows page 1 and closes on SIGTERM with status 0.
#
#   bash scripts/package_check.sh [DEB [DSC]]
#
# With no package named it makes one first (scripts/package.sh, warnings as errors). The source
# package is DSC, by default the one of the package's version beside it (as scripts/package.sh
# leaves them). CI runs it after the tests (scripts/test.sh).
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
# A binNMU's package names the source version it was built from: "Source: name (version)".
source_version=$(dpkg-deb --field "$deb" Source | sed -n 's/.*(\(.*\))/\1/p')
source_version=${source_version:-$(dpkg-deb --field "$deb" Version)}
dsc=$(realpath "${2:-$(dirname "$deb")/corvale-manager_${source_version#*:}.dsc}")
root=$scratch/root
control=$scratch/control
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$control"
depends=$(dpkg-deb --field "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
echo "Recommends: $(dpkg-deb --field "$deb" Recommends)"

# What lintian says of $1; false on an error or a warning.
lint() {
  out=$(lintian --fail-on error,warning "$1" 2>&1)
  status=$?
  printf '%s\n' "$out" | grep -v 'running with root privileges'
  return $status
}

# An override would hide what lintian says, so the package has none.
lintian_clean() {
  lint "$deb"
  status=$?
  if [ -e "$root/usr/share/lintian/overrides" ]; then
    echo "the package overrides lintian:" $(ls "$root/usr/share/lintian/overrides")
    status=1
  fi
  return $status
}

# The source package as well (it needs debian/source/format, for one), and its source tree has no
# override either.
source_package_clean() {
  [ -f "$dsc" ] || { echo "no source package $dsc"; return 1; }
  echo "$(basename "$dsc"):"
  lint "$dsc"
  status=$?
  tarball=$(dirname "$dsc")/$(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $3 }' "$dsc" |
    grep -m 1 '\.tar\.')
  overrides=$(tar -tf "$tarball" | grep -E '/debian/(source/)?([^/]*\.)?lintian-overrides$')
  [ -z "$overrides" ] || { echo "the source package overrides lintian:" $overrides; status=1; }
  return $status
}

# The version the program reports and the upstream part of the package's (debian/version-check.sh
# says what a rebuild adds) are one: project(VERSION)'s, which the program answers --version with.
version_is_the_projects() {
  reported=$("$root/usr/bin/corvale-manager" --version)
  packaged=$(dpkg-deb --field "$deb" Version)
  echo "package $packaged, program: $reported"
  [ "$reported" = "corvale-manager $(sh "$top/debian/version-check.sh" --upstream "$packaged")" ]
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

# The sections a reader of a program's manual page looks for (man-pages(7)) and the ones this page
# has besides, in this order; the page may add others between them.
manual_sections="NAME
SYNOPSIS
DESCRIPTION
OPTIONS
ENVIRONMENT
FILES
SIGNALS
EXIT STATUS"

manual_page_sections() {
  page=$root/usr/share/man/man1/corvale-manager.1.gz
  [ -f "$page" ] || { echo "no manual page"; return 1; }
  found=$(zcat "$page" | sed -n 's/^\.SH  *//p' | tr -d '"' | grep -Fx "$manual_sections")
  [ "$found" = "$manual_sections" ] && { echo "sections:" $found; return 0; }
  echo "the manual page's sections:" $(zcat "$page" | sed -n 's/^\.SH  *//p' | tr -d '"' | tr '\n' ',')
  echo "missing or out of order:" $(printf '%s\n' "$manual_sections" | grep -Fxv "$found" | tr '\n' ',')
  return 1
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

# Besides English, the program's languages as desktop entries and AppStream name them.
translations="fr de it ja ko es nl ru zh fi"

# The menu and the software centre speak the program's languages: the desktop entry has each key
# the user reads in each language, and the listing each of its texts (name, summary and every
# paragraph and item of the description; not the release notes).
every_language_listed() {
  entry=$root/usr/share/applications/corvale-manager.desktop
  listing=$root/usr/share/metainfo/example.corvale.DeviceManager.metainfo.xml
  texts=$(sed '/<releases>/,$d' "$listing" | grep -cE '^ *<(name|summary|p|li)>')
  ok=0
  for language in $translations; do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[$language\]=." "$entry" || { echo "desktop entry: no $key[$language]"; ok=1; }
    done
    translated=$(sed '/<releases>/,$d' "$listing" | grep -cE "^ *<(name|summary|p|li) xml:lang=\"$language\">")
    [ "$translated" -eq "$texts" ] || { echo "listing: $translated of $texts texts in $language"; ok=1; }
  done
  [ $ok -ne 0 ] || echo "desktop entry and listing in English and $translations"
  return $ok
}

# Every Chinese locale reaches the Chinese texts, as the window speaks Chinese under each: asked
# under real locales (made for the check), GLib's lookup of the entry's name and AppStream's of the
# listing's name and summary answer under zh_TW, zh_HK and zh_SG as under zh_CN, and not as under C.
# GLib reads an entry only when its Exec is on PATH: the unpacked program's folder is.
chinese_lookups="import locale, sys, gi
gi.require_version('Gio', '2.0')
gi.require_version('AppStream', '1.0')
from gi.repository import AppStream, Gio
locale.setlocale(locale.LC_ALL, '')
entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
listing = AppStream.Metadata()
listing.parse_file(Gio.File.new_for_path(sys.argv[2]), AppStream.FormatKind.XML)
print(entry.get_name(), '|', listing.get_component().get_name(), '|', listing.get_component().get_summary())"

chinese_for_every_chinese_locale() {
  locales=$scratch/locales
  mkdir -p "$locales"
  ok=0
  for name in C zh_CN zh_TW zh_HK zh_SG; do
    if [ $name != C ]; then
      localedef -i $name -f UTF-8 "$locales/$name.UTF-8" >/dev/null 2>&1
      [ -e "$locales/$name.UTF-8/LC_CTYPE" ] || { echo "localedef made no $name.UTF-8"; return 1; }
    fi
    answer=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LOCPATH="$locales" LANG=$name.UTF-8 \
      PATH="$root/usr/bin:$PATH" /usr/bin/python3 -c "$chinese_lookups" \
      "$root/usr/share/applications/corvale-manager.desktop" \
      "$root/usr/share/metainfo/example.corvale.DeviceManager.metainfo.xml" 2>&1) ||
      { echo "$name: $answer"; return 1; }
    echo "$name: $answer"
    case $name in
      C) english=$answer ;;
      zh_CN) chinese=$answer; [ "$chinese" != "$english" ] || { echo "zh_CN: the English texts"; ok=1; } ;;
      *) [ "$answer" = "$chinese" ] || { echo "$name: not zh_CN's Chinese"; ok=1; } ;;
    esac
  done
  return $ok
}

# desktop-file-validate says nothing about an entry it finds no fault with, not even a hint.
desktop_entry_valid() {
  out=$(desktop-file-validate "$root/usr/share/applications/corvale-manager.desktop" 2>&1)
  status=$?
  [ -z "$out" ] || echo "$out"
  [ $status -eq 0 ] && [ -z "$out" ]
}

# What a default installation needs beside the libraries, each with why: Depends or Recommends
# names it alone or as the alternative apt picks, the first.
needed_by_default="udev|applies the udev rule that lets the user at the seat open the headset
fonts-liberation2|Liberation Sans, with Arial's metrics, for which the layouts are made
fonts-noto-cjk|Japanese, Chinese and Korean, each in its own forms
ca-certificates|the update check verifies the server's certificate
qt6-translations-l10n|the file dialogs speak the user's language
xdg-utils|xdg-open opens online help, the release notes and a downloaded installer"

default_install_named() {
  first=$(printf '%s,%s\n' "$depends" "$(dpkg-deb --field "$deb" Recommends)" | tr ',' '\n' |
    sed 's/|.*//; s/(.*//; s/ //g')
  ok=0
  while IFS='|' read -r package why; do
    grep -qx "$package" <<<"$first" || { echo "$package is not named: $why"; ok=1; }
  done <<<"$needed_by_default"
  [ $ok -ne 0 ] || echo "named:" $(cut -d'|' -f1 <<<"$needed_by_default")
  return $ok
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
  # grep reads all that dpkg lists: with -q it could end first, and dpkg's broken pipe would fail
  # the pipeline (pipefail).
  for name in $names; do
    owner=
    for package in $packages; do
      if dpkg -L "$package" 2>/dev/null | grep "/$name\$" >/dev/null; then owner=$package; break; fi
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

run_checks package lintian_clean source_package_clean version_is_the_projects listing_valid \
  desktop_entry_valid every_language_listed chinese_for_every_chinese_locale promised_files_present \
  manual_page_sections md5sums_complete installed_links_lead_somewhere default_install_named \
  late_libraries_depended_on opened_names_installed versions_have_the_calls unpacked_program_runs
