#!/usr/bin/env bash
# cpack -G DEB in a build: the package holds the game, its data, a desktop entry and an
# icon, not the tools or the report server's key; unpacked into a temporary root, the
# installed program starts headless on the installed data and saves a screenshot.
# Usage: deb_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
}
deb="$(ls "$work"/out/*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no .deb made"
info="$(dpkg-deb --info "$deb")"
[[ $info == *"Package: zorvik"* ]] || fail "not the zorvik package"
[[ $info =~ Depends:[^$'\n']*fonts-wqy-microhei ]] || fail "no font dependency"
dpkg-deb -x "$deb" "$work/root"
root="$work/root"
for file in usr/bin/zorvik usr/share/zorvik/settings.json usr/share/zorvik/lang/en.json \
  usr/share/applications/zorvik.desktop usr/share/icons/hicolor/scalable/apps/zorvik.svg; do
  [ -e "$root/$file" ] || fail "not in the package: $file"
done
for file in usr/bin/zorvik-sim usr/bin/zorvik-reportd usr/share/zorvik/reportd; do
  [ ! -e "$root/$file" ] || fail "in the package but not the game's: $file"
done
grep -q '^Exec=zorvik$' "$root/usr/share/applications/zorvik.desktop" || fail "desktop entry"

# The installed program from elsewhere, no display: it must find its installed data.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
  "$root/usr/bin/zorvik" --data-dir "$work/save" --screenshot "$work/shot.png" --after 1 \
  >"$work/run.log" 2>&1) || {
  cat "$work/run.log" >&2
  fail "the installed zorvik did not start"
}
[ "$(head -c 4 "$work/shot.png" | tail -c 3)" = PNG ] || fail "no screenshot from the package"
echo "deb: $(basename "$deb") installs and starts headless"
