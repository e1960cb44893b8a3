#!/bin/sh
# Japanese, Korean and Chinese pages draw their Han and Hangul in the face made for their own
# language: each language's screenshot walk is, pixel for pixel, the walk made where fontconfig
# offers that language's Noto Sans CJK face and no other CJK face. The walks run under the locale
# of another of the three languages, whose face a toolkit choosing by the locale would take.
# Skipped (77) where fonts-noto-cjk is not installed.
# Usage: language_faces.sh DEMO SAME_PIXELS
set -u
demo=$1
same_pixels=$2
for face in JP KR SC; do
  [ -n "$(fc-list "Noto Sans CJK $face" family)" ] || { echo "no Noto Sans CJK $face: fonts-noto-cjk is not installed"; exit 77; }
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
system_config=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
case $system_config in /*) ;; *) system_config=/etc/fonts/$system_config ;; esac

# A fontconfig set-up as the system's, but with every family that has Japanese, Korean or Chinese
# rejected except the families of FACE.
only_face() {
  printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
  printf '  <include ignore_missing="no">%s</include>\n  <selectfont><rejectfont>\n' "$system_config"
  for lang in ja ko zh-cn; do fc-list ":lang=$lang" family; done | tr ',' '\n' | sort -u |
    while IFS= read -r family; do
      case $family in "$1" | "$1 "*) ;; *) printf '    <pattern><patelt name="family"><string>%s</string></patelt></pattern>\n' "$family" ;; esac
    done
  printf '  </rejectfont></selectfont>\n</fontconfig>\n'
}

# walk LANGUAGE LOCALE FOLDER [FONTCONFIG_FILE]
walk() {
  mkdir -p "$work/home-$3" "$work/runtime-$3"
  chmod 700 "$work/runtime-$3"
  env HOME="$work/home-$3" XDG_RUNTIME_DIR="$work/runtime-$3" QT_QPA_PLATFORM=offscreen \
    LANG=$2 LC_ALL= LC_MESSAGES= LANGUAGE= ${4:+FONTCONFIG_FILE=$4} \
    "$demo" --screenshots "$work/$3" $1 >/dev/null 2>"$work/$3.stderr" || { cat "$work/$3.stderr"; echo "the walk $3 failed"; return 1; }
}

failed=0
pids=
# language number, its Noto face, a locale of another of the three languages
for case in "4 JP ko_KR.UTF-8" "5 KR ja_JP.UTF-8" "9 SC ja_JP.UTF-8"; do
  set -- $case
  only_face "Noto Sans CJK $2" >"$work/only-$2.conf"
  [ "$(FONTCONFIG_FILE="$work/only-$2.conf" fc-list :lang=ja family)" = "Noto Sans CJK $2" ] ||
    { echo "the set-up with only Noto Sans CJK $2 offers: $(FONTCONFIG_FILE="$work/only-$2.conf" fc-list :lang=ja family)"; exit 1; }
  walk $1 $3 "all-$1" &
  pids="$pids $!"
  walk $1 $3 "only-$1" "$work/only-$2.conf" &
  pids="$pids $!"
done
for pid in $pids; do wait $pid || failed=1; done
[ $failed -eq 0 ] || exit 1

for case in "4 JP" "5 KR" "9 SC"; do
  set -- $case
  echo "language $1 against Noto Sans CJK $2 alone:"
  "$same_pixels" "$work/all-$1" "$work/only-$1" || failed=1
done
exit $failed
