#!/usr/bin/env bash
# The package check fails a package that lost what it promises: the package as it is passes
# scripts/package_check.sh, then each case unpacks it (or its source package), changes it as the
# case says, packs it again and runs the check on it, which must fail, with the named check among
# its failures. The cases run four at a time.
#
#   bash tests/altered_packages.sh DEB [DSC]
#
# DSC is the source package, by default the one of the package's version beside it.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
dsc=$(realpath "${2:-$(dirname "$deb")/corvale-manager_$(dpkg-deb --field "$deb" Version | sed 's/^[0-9]*://').dsc}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
doc=usr/share/doc/corvale-manager

# "case | check that must fail | change, run in the unpacked tree (DEBIAN/ holds the control files)"
cases="no udev rule | promised_files_present | rm usr/lib/udev/rules.d/70-corvale.rules
no README | promised_files_present | rm $doc/README.md
no copyright | promised_files_present | rm $doc/copyright
no AppStream listing | promised_files_present | rm -r usr/share/metainfo
no desktop entry | promised_files_present | rm usr/share/applications/corvale-manager.desktop
no icons | promised_files_present | rm -r usr/share/icons
one icon size missing | promised_files_present | rm usr/share/icons/hicolor/48x48/apps/corvale-manager.png
no manual page | promised_files_present | rm -r usr/share/man
a manual page without its OPTIONS | manual_page_sections | zcat usr/share/man/man1/corvale-manager.1.gz | sed '/^\.SH OPTIONS/d' | gzip -9n >page && mv page usr/share/man/man1/corvale-manager.1.gz
no Japanese name in the desktop entry | every_language_listed | sed -i '/^Name\[ja\]=/d' usr/share/applications/corvale-manager.desktop
no Korean summary in the listing | every_language_listed | sed -i '/<summary xml:lang=.ko.>/d' usr/share/metainfo/*.metainfo.xml
a Chinese name for zh_CN only in the desktop entry | chinese_for_every_chinese_locale | sed -i 's/^Name\[zh\]=/Name[zh_CN]=/' usr/share/applications/corvale-manager.desktop
a Chinese summary for zh_CN only in the listing | chinese_for_every_chinese_locale | sed -i 's/<summary xml:lang=.zh.>/<summary xml:lang=\x22zh_CN\x22>/' usr/share/metainfo/*.metainfo.xml
Recommends without fonts-liberation2 | default_install_named | sed -i 's/^Recommends: fonts-liberation2, /Recommends: /' DEBIAN/control
Recommends with the Chinese font first | default_install_named | sed -i 's/fonts-noto-cjk/fonts-wqy-microhei | fonts-noto-cjk/' DEBIAN/control
Depends without udev | default_install_named | sed -i 's/^\(Depends: .*\)udev, /\1/' DEBIAN/control
an emptied udev rule | promised_files_present | : >usr/lib/udev/rules.d/70-corvale.rules
no md5sums | md5sums_complete | rm DEBIAN/md5sums
a file missing from md5sums | md5sums_complete | sed -i '/README.md/d' DEBIAN/md5sums
hidapi 0.8.0 | versions_have_the_calls | sed -i 's/libhidapi-hidraw0 (>= [^)]*)/libhidapi-hidraw0 (>= 0.8.0)/' DEBIAN/control
libusb 1.0.9 | versions_have_the_calls | sed -i 's/libusb-1.0-0 (>= [^)]*)/libusb-1.0-0 (>= 2:1.0.9)/' DEBIAN/control
libcurl 7.52 | versions_have_the_calls | sed -i 's/libcurl4 (>= [^)]*)/libcurl4 (>= 7.52.0)/' DEBIAN/control
a lintian override | lintian_clean | mkdir -p usr/share/lintian/overrides && echo 'corvale-manager: no-manual-page' >usr/share/lintian/overrides/corvale-manager
a link to an uninstalled file | installed_links_lead_somewhere | echo '[the rule](../../../lib/udev/rules.d/none.rules)' >>$doc/README.md
another version | version_is_the_projects | sed -i 's/^Version: .*/Version: 0.9/' DEBIAN/control
another version rebuilt | version_is_the_projects | sed -i 's/^Version: .*/Version: 0.9+b1/' DEBIAN/control"

# The same for the source package, changed in its unpacked tree.
source_cases="no source format | source_package_clean | rm debian/source/format
a source lintian override | source_package_clean | echo 'corvale-manager source: no-nmu-in-changelog' >debian/source/lintian-overrides"

# The change alters the package (kind "package") or the source package ("source"); the other one
# stays as it is. A change that alters nothing fails the case too.
run_case() {
  kind=$1 name=$2 check=$3 change=$4
  dir=$scratch/$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '-')
  mkdir -p "$dir"
  altered_deb=$deb altered_dsc=$dsc
  if [ "$kind" = package ]; then
    dpkg-deb -R "$deb" "$dir/tree"
    altered_deb=$dir/corvale-manager_altered.deb
  else
    dpkg-source --no-check -x "$dsc" "$dir/tree" >/dev/null
    altered_dsc=$dir/$(basename "$dsc")
  fi
  cp -r "$dir/tree" "$dir/unaltered"
  (cd "$dir/tree" && eval "$change") && ! diff -r -q "$dir/unaltered" "$dir/tree" >/dev/null ||
    { echo "FAILED: $name: the change did not apply"; return; }
  if [ "$kind" = package ]; then
    dpkg-deb --root-owner-group -b "$dir/tree" "$altered_deb" >/dev/null
  else
    (cd "$dir" && dpkg-source -b tree >/dev/null 2>&1)
  fi
  bash "$top/scripts/package_check.sh" "$altered_deb" "$altered_dsc" >"$dir/check.log" 2>&1
  status=$?
  if [ $status -ne 0 ] && grep -q "^FAILED: $check " "$dir/check.log"; then
    echo "ok: $name: $(grep '^FAILED: ' "$dir/check.log" | sed 's/^FAILED: \([^ ]*\).*/\1/' | tr '\n' ' ')"
  else
    echo "FAILED: $name: the check ended with status $status, and $check did not fail:"
    sed 's/^/    /' "$dir/check.log"
  fi
}

# Each case means something only when the package as it is passes.
if ! bash "$top/scripts/package_check.sh" "$deb" "$dsc" >"$scratch/unaltered.log" 2>&1; then
  echo "The unaltered package fails the check already:"
  cat "$scratch/unaltered.log"
  exit 1
fi

while IFS='|' read -r kind name check change; do
  name=$(echo $name) check=$(echo $check)
  run_case "$kind" "$name" "$check" "${change# }" >"$scratch/$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '-').result" &
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
done < <(sed 's/^/package|/' <<<"$cases"; sed 's/^/source|/' <<<"$source_cases")
wait
cat "$scratch"/*.result
passed=$(cat "$scratch"/*.result | grep -c '^ok: ')
failed=$(cat "$scratch"/*.result | grep -c '^FAILED: ')
echo "altered packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
