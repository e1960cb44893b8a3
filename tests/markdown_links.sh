#!/bin/sh
# Every relative link in README.md and docs/*.md leads to a file of the checkout, every anchor
# (file.md#heading, #heading) to a heading of that file, and the README shows a picture that is a
# PNG file there. Links with a scheme (https:, mailto:) are not followed. Code goes in fenced
# blocks: what stands in one, or in an inline code span, is no link.
#
#   sh tests/markdown_links.sh [SOURCE_DIR]      (default: the folder above this script's)
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# The anchors a Markdown file's headings give, one a line, as the usual renderers make them:
# lower case, punctuation dropped, blanks to hyphens, "-1", "-2" after a repeated one.
anchors() {
  awk '
    /^ *(```|~~~)/ { fenced = !fenced; next }
    fenced { next }
    /^ *#+[ \t]/ {
      heading = $0
      sub(/^ *#+[ \t]+/, "", heading)
      sub(/[ \t]+#+[ \t]*$/, "", heading)
      slug = tolower(heading)
      gsub(/[^a-z0-9 _-]/, "", slug)
      gsub(/ /, "-", slug)
      if (slug in seen) { seen[slug]++; print slug "-" seen[slug] } else { seen[slug] = 0; print slug }
    }' "$1"
}

# "LINE TARGET" for every inline link, picture and link definition of a Markdown file.
targets() {
  awk '
    /^ *(```|~~~)/ { fenced = !fenced; next }
    fenced { next }
    {
      line = $0
      gsub(/`[^`]*`/, "", line)
      if (match(line, /^ *\[[^]]+\]:[ \t]*[^ \t]+/)) {
        definition = substr(line, RSTART, RLENGTH)
        sub(/^[^]]*\]:[ \t]*/, "", definition)
        print NR, definition
        next
      }
      while (match(line, /\]\([^)]*\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        sub(/^[ \t]+/, "", target)
        sub(/[ \t].*$/, "", target)
        gsub(/^<|>$/, "", target)
        if (target != "") print NR, target
      }
    }' "$1"
}

failed=0
checked=0
complain() {
  echo "$1" >&2
  failed=1
}

for file in README.md docs/*.md; do
  [ -f "$file" ] || continue
  folder=$(dirname "$file")
  targets "$file" > "${TMPDIR:-/tmp}/markdown_links.$$"
  while read -r line target; do
    case $target in
      *:*) continue ;;  # a scheme: not a file of the checkout
    esac
    checked=$((checked + 1))
    path=${target%%#*}
    anchor=
    case $target in
      *#*) anchor=${target#*#} ;;
    esac
    if [ -z "$path" ]; then
      resolved=$file
    else
      resolved=$folder/$path
      if [ ! -e "$resolved" ]; then
        complain "$file:$line: $target: no such file"
        continue
      fi
    fi
    if [ -n "$anchor" ]; then
      case $resolved in
        *.md) anchors "$resolved" | grep -qxF -- "$anchor" ||
                complain "$file:$line: $target: no heading gives #$anchor" ;;
        *) complain "$file:$line: $target: an anchor into a file that is not Markdown" ;;
      esac
    fi
  done < "${TMPDIR:-/tmp}/markdown_links.$$"
  rm -f "${TMPDIR:-/tmp}/markdown_links.$$"
done

# The README's picture of the window: the first picture it shows, a PNG file that is there.
picture=$(awk '
  /^ *(```|~~~)/ { fenced = !fenced; next }
  !fenced && match($0, /!\[[^]]*\]\([^) \t]+/) {
    link = substr($0, RSTART, RLENGTH); sub(/^[^(]*\(/, "", link); print link; exit
  }' README.md)
if [ -z "$picture" ]; then
  complain "README.md: shows no picture of the window"
elif [ ! -s "$picture" ]; then
  complain "README.md: its picture $picture is not there"
elif [ "$(od -An -tx1 -N8 "$picture" | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  complain "README.md: its picture $picture is no PNG file"
fi

[ "$failed" -eq 0 ] || exit 1
echo "$checked relative links in README.md and docs/*.md lead where they say"
