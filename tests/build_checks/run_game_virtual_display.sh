#!/usr/bin/env bash
# scripts/run-game without a display: its one line names the virtual display, a screenshot
# command that works there and Ctrl+C, which stops the game and its X server cleanly.
# Usage: run_game_virtual_display.sh BIN_DIR
set -euo pipefail
bin="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
group=""
cleanup() {
  if [ -n "$group" ]; then kill -KILL -- "-$group" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cd "$work"
mkfifo out
# Job control gives the script a process group of its own with Ctrl+C not ignored, as a
# terminal's foreground job has. The report server stays out: its port is fixed. Leak
# checks are off: with a window, SDL's system libraries (D-Bus, the GL driver it loads)
# keep allocations at exit that the sanitizer cannot attribute to the game.
# Screenshots go to the pictures folder the desktop configures.
mkdir -p "$work/config"
echo "XDG_PICTURES_DIR=\"$work/pictures\"" >"$work/config/user-dirs.dirs"
set -m
env -u DISPLAY -u WAYLAND_DISPLAY ZORVIK_NO_REPORTD=1 XDG_CONFIG_HOME="$work/config" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$root/scripts/run-game" "$bin" --data-dir "$work/save" >out 2>&1 &
group=$!
set +m
exec 3<out

read -r -t 120 line <&3 || fail "run-game printed nothing"
pattern='^Zorvik runs on the virtual display :([0-9]+) \(xvfb\); report server: off \(ZORVIK_NO_REPORTD\); screenshot: (kill -USR1 [0-9]+) \(saves zorvik-\*\.png in (.+)\); stop: Ctrl\+C$'
[[ $line =~ $pattern ]] || fail "unexpected first line: $line"
display="${BASH_REMATCH[1]}"
screenshot="${BASH_REMATCH[2]}"
[ "${BASH_REMATCH[3]}" = "$work/pictures" ] || fail "screenshots would go to ${BASH_REMATCH[3]}"

# A request before the game listens is ignored, so ask until one is answered.
saved=""
for _ in $(seq 60); do
  $screenshot || fail "the game has ended: $(timeout 5 cat <&3)"
  # Other lines (a machine without a sound card says so) come before the answer.
  if read -r -t 2 saved <&3 && [[ $saved == "zorvik: saved "* ]]; then break; fi
done
[[ $saved =~ ^zorvik:\ saved\ ($work/pictures/zorvik-[0-9-]+\.png)$ ]] || fail "no screenshot: $saved"
[ "$(head -c 4 "${BASH_REMATCH[1]}" | tail -c 3)" = PNG ] || fail "not a PNG: $saved"

kill -INT -- "-$group"
while read -r -t 60 rest <&3; do echo "after Ctrl+C: $rest"; done
status=0
wait "$group" || status=$?
group=""
[ "$status" -eq 0 ] || fail "run-game ended with $status after Ctrl+C"
# xvfb-run stops its X server without waiting for it; the server's lock goes when it ends.
for _ in $(seq 100); do
  if [ ! -e "/tmp/.X$display-lock" ]; then break; fi
  sleep 0.1
done
[ ! -e "/tmp/.X$display-lock" ] || fail "the X server of :$display still runs"
echo "run-game: line, screenshot and Ctrl+C work on :$display"
