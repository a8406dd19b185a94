#!/usr/bin/env bash
# Plays the real game under Xvfb with real mouse clicks and key presses (xdotool), from the
# first start's privacy policy to driving in level 1, and takes a screenshot at each step.
#
#   tools/xdotool-level1.sh [--binary PATH] [OUTPUT_DIR]
#
# OUTPUT_DIR defaults to /tmp/quarrowen-xdotool. Each step is checked (the stored progress
# with sqlite3, or the picture changing) and the script stops with an error naming the step
# that did not happen. Needs Xvfb, xdotool, ImageMagick and sqlite3 (tools/setup.sh); when
# one is missing it says so and exits with 77, which ctest counts as skipped.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$here/build/bin/quarrowen"
out="/tmp/quarrowen-xdotool"
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) out="$1"; shift ;;
  esac
done

for tool in Xvfb xdotool import compare convert sqlite3; do
  command -v "$tool" >/dev/null || { echo "xdotool-level1: $tool is missing (run tools/setup.sh)" >&2; exit 77; }
done
[ -x "$binary" ] || { echo "xdotool-level1: no game at $binary (build it, or pass --binary)" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/[0-9][0-9]-*.png
data="$(mktemp -d /tmp/quarrowen-xdotool-data-XXXXXX)"
store="$data/preferences.sqlite"
log="$out/game.log"

# The window is 1280 x 720; the interface is laid out on 1920 x 1080 and scaled by 2/3.
readonly width=1280 height=720
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$data"
  return 0
}
trap cleanup EXIT

fail() {
  echo "xdotool-level1: FAILED: $*" >&2
  echo "xdotool-level1: screenshots and the game's log are in $out" >&2
  exit 1
}

# Xvfb picks a free display itself and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$data/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$data/display" ] && break
  sleep 0.1
done
[ -s "$data/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$data/display")"
export DISPLAY
xdotool getmouselocation >/dev/null 2>&1 || fail "no X server on $DISPLAY"

# A script that sources this one may add arguments (game_args) and take the game's standard
# output apart from its log (game_stdout).
game_args=("${game_args[@]}")
if [ -n "${game_stdout:-}" ]; then
  SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" "${game_args[@]}" >"$game_stdout" 2>"$log" &
else
  SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" "${game_args[@]}" >"$log" 2>&1 &
fi
game_pid=$!

# A point of the 1920 x 1080 layout (x from the left, y from the bottom) as a window pixel.
px() { echo $(($1 * width / 1920)) $((height - $2 * height / 1080)); }

step=0
last=""
shot() {
  step=$((step + 1))
  last="$out/$(printf '%02d' "$step")-$1.png"
  kill -0 "$game_pid" 2>/dev/null || fail "the game quit before '$1'"
  import -window root "$last"
}
# How many pixels two screenshots differ in.
differ() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ printf "%d", $1 }' || true; }
# Takes a screenshot and fails unless it differs from the one before in at least $2 pixels.
shot_changed() {
  local before="$last"
  shot "$1"
  local changed
  changed="$(differ "$before" "$last")"
  [ "${changed:-0}" -ge "$2" ] || fail "'$1' did not change the screen ($changed pixels)"
}
click() {
  # shellcheck disable=SC2046
  xdotool mousemove --sync $(px "$1" "$2")
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
stored() { sqlite3 "file:$store?mode=ro" "SELECT value FROM preferences WHERE key='$1'" 2>/dev/null || true; }
wait_stored() {
  for _ in $(seq 50); do
    [ "$(stored "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "$3 (stored $1 is '$(stored "$1")', not '$2')"
}
# The colour of a window pixel as "r,g,b".
pixel() {
  # shellcheck disable=SC2046
  convert "$1" -crop 1x1+$(px "$2" "$3" | tr ' ' '+') -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
# A house ad's card is cream (0.96, 0.95, 0.90) over a dark backdrop; its Close button (card
# centre 360, -290) wakes after three seconds.
ad_showing() {
  local r g b
  IFS=, read -r r g b <<<"$(pixel "$1" 460 290)"
  [ "$r" -ge 235 ] && [ "$g" -ge 232 ] && [ "$b" -ge 218 ] && [ "$b" -le 240 ]
}
close_ad() {
  sleep 3.5
  click 1320 250
  sleep 1
  shot "$1"
  ad_showing "$last" && fail "the house ad did not close"
  return 0
}
# Waits up to $2 seconds for a house ad; closes it when one comes.
close_ad_if_shown() {
  local probe="$out/probe.png"
  for _ in $(seq "$(($2 * 2))"); do
    import -window root "$probe"
    if ad_showing "$probe"; then
      cp "$probe" "$out/$(printf '%02d' "$((step + 1))")-$1-ad.png"
      step=$((step + 1))
      close_ad "$1-ad-closed"
      rm -f "$probe"
      return 0
    fi
    sleep 0.5
  done
  rm -f "$probe"
  return 0
}

# 1. The start scene asks for the privacy policy.
for _ in $(seq 100); do
  xdotool search --onlyvisible --name Quarrowen >/dev/null 2>&1 && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game quit at its start"
  sleep 0.2
done
xdotool search --onlyvisible --name Quarrowen >/dev/null 2>&1 || fail "no game window after 20 s"
sleep 3
shot start-privacy
[ -z "$(stored IsPrivacyAccepted)" ] || fail "a fresh store already holds the policy's acceptance"

# 2. Tick the check box (card centre -400, -130), then accept (0, -250).
click 560 410
sleep 0.5
shot_changed privacy-ticked 100
click 960 290
wait_stored IsPrivacyAccepted 1 "accepting the policy was not stored"
sleep 2
shot_changed menu-first-start 10000
wait_stored Cash 1000 "the menu's first start did not credit 1000"

# 3. The first start's name panel: the third avatar, a name typed in its field, continue.
click 1080 520
sleep 0.3
click 960 720
sleep 0.3
xdotool type --delay 80 "Rhian"
sleep 0.3
shot_changed name-typed 100
click 960 270
wait_stored UserName Rhian "the player's name was not stored"
sleep 0.5
shot_changed menu-main 10000

# 4. The levels button (anchored at 30 % up the screen); the first press shows an ad.
click 960 324
sleep 1
shot_changed level-grid 10000
close_ad_if_shown level-grid 3

# 5. Level 1, the grid's first button (centre -810, 200): the loading screen, an ad, and
#    about five seconds later the gameplay scene.
click 150 740
sleep 1
shot_changed loading 10000
close_ad_if_shown loading 4
sleep 6
shot_changed gameplay-instruction 10000
[ "$(stored VehicalSelected)" = 1 ] || fail "the level did not start with the first bus"

# A script that sources this one drives on from here, with the first dialog on the screen.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then return 0; fi

# 6. "Play" on the pick-up instruction (its card at 0, 40, 900 x 520; the button 80 up from
#    its bottom).
click 960 400
sleep 1.5
shot_changed gameplay-driving 5000

# 7. Hold the throttle (the up arrow) for four seconds: the world moves past.
xdotool keydown Up
sleep 4
xdotool keyup Up
shot_changed gameplay-moved 20000
xdotool keydown Up
sleep 3
xdotool keyup Up
shot_changed gameplay-moved-more 20000

echo "xdotool-level1: ok: $step screenshots in $out"
