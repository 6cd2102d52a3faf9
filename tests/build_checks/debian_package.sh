#!/usr/bin/env bash
# `cpack -G DEB` of a build gives the player's package (the game, its data, a valid menu entry
# and the icon in each hicolor size) and the report server's, neither with the development
# key. Unpacked into a scratch root, the packaged game starts headless from another working
# folder on the packaged data, which a broken table there proves.
# Usage: debian_package.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack="$1"
build="$(cd "$2" && pwd)"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
arch="$(dpkg --print-architecture)"
game="$work/out/zorvik_${version}_${arch}.deb"
server="$work/out/zorvik-reportd_${version}_${arch}.deb"
[ -f "$game" ] && [ -f "$server" ] || fail "packages made: $(ls "$work/out")"

[ "$(dpkg-deb -f "$game" Package)" = zorvik ] || fail "the game's package is not named zorvik"
[ "$(dpkg-deb -f "$game" Version)" = "$version" ] || fail "the game's package has another version"
[ -n "$(dpkg-deb -f "$game" Maintainer)" ] || fail "the game's package has no maintainer"
depends="$(dpkg-deb -f "$game" Depends)"
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-wqy-microhei; do
  [[ $depends == *"$needed"* ]] || fail "the game's package does not depend on $needed: $depends"
done
[[ $(dpkg-deb -f "$server" Depends) == *libpq5* ]] || fail "the server's package lacks libpq5"
[[ $(dpkg-deb -f "$server" Depends) != *libsdl2* ]] || fail "the server's package pulls in SDL"
server_files="$(dpkg-deb -c "$server")"
for listing in "$(dpkg-deb -c "$game")" "$server_files"; do
  [[ $listing != *private_key* ]] || fail "a package holds a private key"
done

# A machine-readable copyright file in each package: the format line, a stanza for every file,
# and the text of every licence it names.
check_copyright() {
  local package="$1" listing="$2" doc
  [[ $listing == *" ./usr/share/doc/$package/copyright"* ]] || fail "$package has no copyright file"
  doc="$work/copyright-$package"
  dpkg-deb --fsys-tarfile "$3" | tar -xO "./usr/share/doc/$package/copyright" >"$doc"
  [ "$(head -n1 "$doc")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$package's copyright file is not in the machine-readable format"
  grep -qx "Files: \*" "$doc" || fail "$package's copyright file has no stanza for every file"
  local named name
  named="$(sed -n 's/^License: //p' "$doc" | tr ' ' '\n' | grep -vx 'and\|or' | sort -u)"
  [ -n "$named" ] || fail "$package's copyright file names no licence"
  for name in $named; do
    grep -A1 -x "License: $name" "$doc" | grep -q '^ ' ||
      fail "$package's copyright file names $name without its text"
  done
}
check_copyright zorvik "$(dpkg-deb -c "$game")" "$game"
check_copyright zorvik-reportd "$server_files" "$server"

root="$work/root"
dpkg-deb -x "$game" "$root"
for file in usr/bin/zorvik usr/bin/zorvik-sim usr/share/zorvik/settings.json \
  usr/share/zorvik/tables/Unit.json usr/share/zorvik/lang/en.json; do
  [ -f "$root/$file" ] || fail "not in the game's package: $file"
done
[ ! -e "$root/usr/bin/zorvik-reportd" ] || fail "the server is in the game's package"
[[ $server_files == *" ./usr/bin/zorvik-reportd"* ]] || fail "the server's package lacks its program"

entry="$root/usr/share/applications/zorvik.desktop"
[ -f "$entry" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
fi
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Exec | cut -d' ' -f1)" = zorvik ] || fail "the entry does not start zorvik"
[[ $(field Categories) == *"Game;"* ]] || fail "the entry is not in the Game category"
[ -n "$(field 'Name\[zh_CN\]')" ] && [ -n "$(field Name)" ] || fail "the entry lacks a name"
icon="$(field Icon)"
for size in 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  [[ $(file -b "$png") == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
    fail "the ${size}x${size} icon is $(file -b "$png")"
done

mkdir -p "$work/elsewhere"
run_game() {
  (cd "$work/elsewhere" &&
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy \
      "$root/usr/bin/zorvik" --data-dir "$work/save" --screenshot "$work/shot.png" --after 1 \
      >"$work/game.log" 2>&1)
}
run_game || fail "the packaged game did not start: $(cat "$work/game.log")"
[ "$(head -c 4 "$work/shot.png" | tail -c 3)" = PNG ] || fail "no screenshot from the packaged game"

echo '{ broken' >"$root/usr/share/zorvik/tables/Unit.json"
if run_game; then fail "the packaged game started on a broken packaged table"; fi
grep -qF "$root/usr/share/zorvik/tables/Unit.json" "$work/game.log" ||
  fail "the broken packaged table was not named: $(cat "$work/game.log")"
echo "zorvik_${version}_${arch}.deb: the game starts headless on its packaged data"
