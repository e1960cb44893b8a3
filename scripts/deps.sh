#!/usr/bin/env bash
# Installs the Debian packages that are missing from the list given on the command line, waiting
# for another apt or dpkg that runs meanwhile (scripts/apt_get.sh).
set -euo pipefail
. "$(dirname "$0")/apt_get.sh"
missing=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
