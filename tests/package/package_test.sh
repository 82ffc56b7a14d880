#!/usr/bin/env bash
# The Debian package: cpack makes it from the build as a packager would, then
# its name, control fields and files are checked, its manual page is rendered,
# and lintian (when installed) must report no error; its warnings are printed.
#
#   package_test.sh <build dir>
set -uo pipefail

build=$(cd "$1" && pwd)
fail=0
say() { echo "package_test: $*"; }
bad() { echo "package_test: FAILED: $*"; fail=1; }

tmp=$(mktemp -d /tmp/korvel-package-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

if ! (cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log"
  bad "cpack failed"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$tmp/korvel_1.50_$arch.deb
if [ ! -f "$deb" ]; then
  bad "no $(basename "$deb"); cpack made: $(cd "$tmp" && ls ./*.deb 2>/dev/null)"
  exit 1
fi

# --- control fields ------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvel ] || bad "Package is '$(field Package)'"
[ "$(field Version)" = 1.50 ] || bad "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || bad "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || bad "Section is '$(field Section)'"
depends=$(field Depends)
# The libraries the programs link, found by dpkg-shlibdeps.
for lib in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgtk-3-0 libvorbisfile3; do
  grep -q "\b$lib\b" <<<"$depends" || bad "Depends lacks $lib: $depends"
done

# --- the files ---------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6 ($7 == "->" ? " -> " $8 : "")}' >"$tmp/files"
has() { grep -qxF "$1" "$tmp/files" || bad "the package lacks $1"; }
# Debian's games live in /usr/games; they find ../share/korvel from there.
has ./usr/games/korvel
has ./usr/games/korvel_touch
has ./usr/share/korvel/data.pac
has ./usr/share/locale/en/LC_MESSAGES/korvel.mo
has ./usr/share/applications/net.halvoren.Korvel.desktop
has ./usr/share/applications/net.halvoren.KorvelTouch.desktop
has ./usr/share/metainfo/net.halvoren.Korvel.metainfo.xml
has ./usr/share/man/man6/korvel.6.gz
has "./usr/share/man/man6/korvel_touch.6.gz -> korvel.6.gz"
has ./usr/share/doc/korvel/copyright
has ./usr/share/doc/korvel/changelog.gz
for size in 16 24 32 48 64 128 256; do has "./usr/share/icons/hicolor/${size}x${size}/apps/korvel.png"; done
outside=$(grep -v '^\./usr/\|^\./$\|^\./usr$' "$tmp/files")
grep -q '^\./usr/bin/' "$tmp/files" && bad "programs left in /usr/bin"
[ -z "$outside" ] && [ -n "$(cat "$tmp/files")" ] || bad "files outside /usr: $outside"

mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
cmp -s "$tmp/root/usr/share/korvel/data.pac" "$build/data.pac" || bad "the packaged data.pac is not the build's"
cmp -s "$tmp/root/usr/share/locale/en/LC_MESSAGES/korvel.mo" "$build/locale/en/LC_MESSAGES/korvel.mo" ||
  bad "the packaged catalogue is not the build's"
"$tmp/root/usr/games/korvel" --version >"$tmp/version" 2>&1 || bad "the packaged korvel --version failed"
[ "$(head -1 "$tmp/version")" = "KORVEL 1.50" ] || bad "the packaged korvel says '$(head -1 "$tmp/version")'"

# The manual page renders, and groff finds nothing to complain about.
if command -v man >/dev/null; then
  MANWIDTH=80 man --warnings -E UTF-8 -l "$tmp/root/usr/share/man/man6/korvel.6.gz" >"$tmp/man.txt" 2>"$tmp/man.err"
  [ -s "$tmp/man.err" ] && bad "man warns: $(head -3 "$tmp/man.err")"
  for section in SYNOPSIS OPTIONS CONTROLS FILES ENVIRONMENT "EXIT STATUS" DIAGNOSTICS; do
    grep -q "^$section" "$tmp/man.txt" || bad "the manual page has no $section"
  done
  grep -q -- "--replay" "$tmp/man.txt" || bad "the manual page does not tell of --replay"
fi

# --- lintian -----------------------------------------------------------------------
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --display-info "$deb" >"$tmp/lintian.log" 2>&1
  grep '^[WI]:' "$tmp/lintian.log" | sed 's/^/package_test: lintian: /'
  if grep -q '^E:' "$tmp/lintian.log"; then
    grep '^E:' "$tmp/lintian.log"
    bad "lintian reports errors"
  fi
else
  say "lintian not installed: the package was not linted"
fi

[ "$fail" -eq 0 ] && say "all good"
exit "$fail"
