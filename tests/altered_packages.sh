#!/usr/bin/env bash
# The package check fails a package that lost what it promises: the package as it is passes
# scripts/package_check.sh, then each case unpacks it, changes it as the case says, packs it again
# and runs the check on it, which must fail, with the named check among its failures. The cases
# run four at a time.
#
#   bash tests/altered_packages.sh DEB
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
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
an emptied udev rule | promised_files_present | : >usr/lib/udev/rules.d/70-corvale.rules
no md5sums | md5sums_complete | rm DEBIAN/md5sums
a file missing from md5sums | md5sums_complete | sed -i '/README.md/d' DEBIAN/md5sums
hidapi 0.8.0 | versions_have_the_calls | sed -i 's/libhidapi-hidraw0 (>= [^)]*)/libhidapi-hidraw0 (>= 0.8.0)/' DEBIAN/control
libusb 1.0.9 | versions_have_the_calls | sed -i 's/libusb-1.0-0 (>= [^)]*)/libusb-1.0-0 (>= 2:1.0.9)/' DEBIAN/control
libcurl 7.52 | versions_have_the_calls | sed -i 's/libcurl4 (>= [^)]*)/libcurl4 (>= 7.52.0)/' DEBIAN/control
a lintian override | lintian_clean | mkdir -p usr/share/lintian/overrides && echo 'corvale-manager: no-manual-page' >usr/share/lintian/overrides/corvale-manager
a link to an uninstalled file | installed_links_lead_somewhere | echo '[the rule](../../../lib/udev/rules.d/none.rules)' >>$doc/README.md
another version | version_is_the_projects | sed -i 's/^Version: .*/Version: 0.9/' DEBIAN/control"

run_case() {
  name=$1 check=$2 change=$3
  dir=$scratch/$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '-')
  mkdir -p "$dir"
  dpkg-deb -R "$deb" "$dir/tree"
  (cd "$dir/tree" && eval "$change") || { echo "FAILED: $name: the change did not apply"; return; }
  dpkg-deb --root-owner-group -b "$dir/tree" "$dir/corvale-manager_altered.deb" >/dev/null
  bash "$top/scripts/package_check.sh" "$dir/corvale-manager_altered.deb" >"$dir/check.log" 2>&1
  status=$?
  if [ $status -ne 0 ] && grep -q "^FAILED: $check " "$dir/check.log"; then
    echo "ok: $name: $(grep '^FAILED: ' "$dir/check.log" | sed 's/^FAILED: \([^ ]*\).*/\1/' | tr '\n' ' ')"
  else
    echo "FAILED: $name: the check ended with status $status, and $check did not fail:"
    sed 's/^/    /' "$dir/check.log"
  fi
}

# Each case means something only when the package as it is passes.
if ! bash "$top/scripts/package_check.sh" "$deb" >"$scratch/unaltered.log" 2>&1; then
  echo "The unaltered package fails the check already:"
  cat "$scratch/unaltered.log"
  exit 1
fi

while IFS='|' read -r name check change; do
  name=$(echo $name) check=$(echo $check)
  run_case "$name" "$check" "${change# }" >"$scratch/$(printf '%s' "$name" | tr -c 'a-zA-Z0-9' '-').result" &
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
done <<<"$cases"
wait
cat "$scratch"/*.result
passed=$(cat "$scratch"/*.result | grep -c '^ok: ')
failed=$(cat "$scratch"/*.result | grep -c '^FAILED: ')
echo "altered packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
