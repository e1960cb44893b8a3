#!/bin/sh
# Japanese, Korean and Chinese pages draw their Han, Kana and Hangul in the face and the forms of
# their own language whatever the locale: each language's pictures, drawn under the locales of the
# other two and of German, at a first start in that language and after live switches through every
# language in one run, are pixel for pixel those drawn under the language's own locale where
# fontconfig offers that language's Noto Sans CJK face and no other CJK face. The locales are made
# with localedef into the test's own folder (LOCPATH), so the test runs alike on any machine.
# Skipped (77) where fonts-noto-cjk or the locales' sources (the locales package) are missing.
# Usage: language_faces.sh DEMO SAME_PIXELS
set -u
demo=$1
same_pixels=$2
for face in JP KR SC; do
  [ -n "$(fc-list "Noto Sans CJK $face" family)" ] || { echo "no Noto Sans CJK $face: fonts-noto-cjk is not installed"; exit 77; }
done
command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] || { echo "no localedef or locale sources: locales is not installed"; exit 77; }
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
system_config=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
case $system_config in /*) ;; *) system_config=/etc/fonts/$system_config ;; esac

mkdir "$work/locales"
pids=
for locale in ja_JP ko_KR zh_CN de_DE; do
  localedef -i $locale -f UTF-8 "$work/locales/$locale.UTF-8" >"$work/localedef-$locale" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do wait $pid || { cat "$work"/localedef-*; echo "localedef failed"; exit 1; }; done
for locale in ja_JP ko_KR zh_CN de_DE; do
  unset_message=$(LOCPATH="$work/locales" LC_ALL=$locale.UTF-8 locale 2>&1 >/dev/null)
  [ -z "$unset_message" ] || { echo "$locale.UTF-8 cannot be set from LOCPATH: $unset_message"; exit 1; }
done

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

# walk FOLDER LOCALE LANGUAGE-NUMBER|all [FONTCONFIG_FILE]: a walk of one language starts in it
# (LANGUAGE names it), a walk of all starts in the locale's language.
walk() {
  first=
  case $3 in 4) first=ja ;; 5) first=ko ;; 9) first=zh_CN ;; esac
  only=$3
  [ "$only" = all ] && only=
  mkdir -p "$work/home-$1" "$work/runtime-$1"
  chmod 700 "$work/runtime-$1"
  env HOME="$work/home-$1" XDG_RUNTIME_DIR="$work/runtime-$1" QT_QPA_PLATFORM=offscreen LOCPATH="$work/locales" \
    LANG=$2.UTF-8 LC_ALL= LC_MESSAGES= LC_CTYPE= LC_NUMERIC= LANGUAGE=$first ${4:+FONTCONFIG_FILE=$4} \
    "$demo" --screenshots "$work/$1" $only >/dev/null 2>"$work/$1.stderr" || { cat "$work/$1.stderr"; echo "the walk $1 failed"; return 1; }
}

failed=0
# language number, its Noto face, its locale, the other locales it is drawn under
cases="4 JP ja_JP zh_CN,ko_KR,de_DE
5 KR ko_KR ja_JP,zh_CN,de_DE
9 SC zh_CN ja_JP,ko_KR,de_DE"
# Every language in one run, under a locale that is neither Japanese's nor Chinese's.
walk all-ko_KR ko_KR all &
all_pid=$!
pids=
while read -r language face own others; do
  only_face "Noto Sans CJK $face" >"$work/only-$face.conf"
  [ "$(FONTCONFIG_FILE="$work/only-$face.conf" fc-list :lang=ja family)" = "Noto Sans CJK $face" ] ||
    { echo "the set-up with only Noto Sans CJK $face offers: $(FONTCONFIG_FILE="$work/only-$face.conf" fc-list :lang=ja family)"; exit 1; }
  walk own-$language $own $language "$work/only-$face.conf" &
  pids="$pids $!"
done <<EOF
$cases
EOF
for pid in $pids; do wait $pid || failed=1; done
# The other locales' walks, three at a time beside the walk of all.
for round in 1 2 3; do
  pids=
  while read -r language face own others; do
    locale=$(echo "$others" | cut -d, -f$round)
    walk $language-$locale $locale $language &
    pids="$pids $!"
  done <<EOF
$cases
EOF
  for pid in $pids; do wait $pid || failed=1; done
done
wait $all_pid || failed=1
[ $failed -eq 0 ] || exit 1

# compare LANGUAGE-NUMBER REFERENCE-FOLDER FOLDER: that language's pictures alone. The walk of all
# comes to the recognition page with the focus away from the help button, whose frame the walk of
# one draws: that page is left out there.
compare() {
  for folder in "$2" "$3"; do
    mkdir -p "$work/pick/$1-$3/$folder"
    ln "$work/$folder"/$(printf %02d "$1")-*.png "$work/pick/$1-$3/$folder/" 2>/dev/null
    [ "$3" != all-ko_KR ] || rm -f "$work/pick/$1-$3/$folder"/*-2-recognition.png
  done
  echo "language $1, $3 against $2:"
  "$same_pixels" "$work/pick/$1-$3/$2" "$work/pick/$1-$3/$3" || failed=1
}
while read -r language face own others; do
  for locale in $(echo "$others" | tr , ' '); do compare $language own-$language $language-$locale; done
  compare $language own-$language all-ko_KR
done <<EOF
$cases
EOF
exit $failed
