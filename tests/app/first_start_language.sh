#!/bin/sh
# With no settings file, the window starts in the language the locale asks for (LANGUAGE's first
# entry of ours, then LC_ALL, LC_MESSAGES, LANG; English for any other; LANGUAGE ignored when the
# first set of those is C or POSIX, or none is, as gettext ignores it; C.UTF-8 however spelt is
# not C), and its close keeps that language in the settings file; a settings file that names a
# language wins over the locale.
# Usage: first_start_language.sh DEMO
set -u
demo=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
settings=.local/share/corvale-manager-demo/IMG/CorvalezodidadudediradevorDeviceManager.kelnuconf
failed=0
n=0
# expected language, what the settings file holds before (- for no file), the locale's variables
while read -r expected before locale; do
  n=$((n + 1))
  home="$work/home-$n"
  mkdir -p "$home/${settings%/*}" "$work/runtime-$n"
  chmod 700 "$work/runtime-$n"
  [ "$before" = - ] || printf 'keyManagerLanguage=%s\r\n' "$before" >"$home/$settings"
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $locale HOME="$home" XDG_RUNTIME_DIR="$work/runtime-$n" \
    QT_QPA_PLATFORM=offscreen "$demo" --first-page >"$work/out-$n" 2>&1 || { cat "$work/out-$n"; failed=1; }
  started=$(sed -n 's/^keyManagerLanguage=\([A-Za-z]*\).*/\1/p' "$home/$settings" 2>/dev/null)
  if [ "$started" = "$expected" ]; then
    echo "$locale, settings ${before}: $started"
  else
    echo "$locale, settings ${before}: started in ${started:-nothing}, not $expected"
    failed=1
  fi
done <<'CASES'
Japanese - LANG=ja_JP.UTF-8
Korean - LANGUAGE=ko:en LANG=en_US.UTF-8
Chinese - LC_ALL=zh_CN.UTF-8 LANG=fr_FR.UTF-8
German - LANG=de_DE.UTF-8
Finnish - LC_MESSAGES=fi_FI.UTF-8 LANG=C
English - LANG=pt_BR.UTF-8
English - LANG=C
English - LANGUAGE=
English - LANGUAGE=ja LC_ALL=C
English - LANGUAGE=ja LANG=C
English - LANGUAGE=ja
German - LANGUAGE=de LC_ALL=C.UTF-8
German - LANGUAGE=de LC_ALL=C.utf-8
English - LANGUAGE=de LC_ALL=C@euro
German German LANG=ja_JP.UTF-8
Korean Klingon LANG=ko_KR.UTF-8
CASES
exit $failed
