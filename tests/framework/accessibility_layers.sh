#!/bin/sh
# The screen-reader layer's files include one another one way only, from the window's news down to
# the way out to the bridge: a ring of includes among them fails here, and tsort names its files.
# A file's .h and .cpp count as one.
# Usage: accessibility_layers.sh LAYER_FOLDER
set -eu
dir=$1
ls "$dir"/*.h >/dev/null
edges=$(for file in "$dir"/*.h "$dir"/*.cpp; do
  from=$(basename "${file%.*}")
  sed -n 's|^#include "framework/accessibility/\(.*\)\.h"$|\1|p' "$file" | sed "s|^|$from |"
done)
if [ -z "$edges" ]; then
  echo "no includes of the layer found in $dir" >&2
  exit 1
fi
printf '%s\n' "$edges" | tsort >/dev/null
