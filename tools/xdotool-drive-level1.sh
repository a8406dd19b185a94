#!/usr/bin/env bash
# Plays level 1 of the real game to its end under Xvfb by real key presses and clicks
# (xdotool): tools/xdotool-level1.sh takes it from the first start's privacy policy through
# the menu into level 1; then tools/xdotool-drive.py steers the bus from the game's telemetry
# lines, stops it in the bays and presses the dialogs' buttons. The game records the run.
#
#   tools/xdotool-drive-level1.sh [--binary PATH] [OUTPUT_DIR]
#
# OUTPUT_DIR (default /tmp/quarrowen-xdotool-drive) gets the steps' screenshots, the game's
# log, its telemetry and the run's input recording (level1.rec); the route, bay and
# level-complete screenshots are also copied to docs/screenshots/xdotool-drive-*.png.
# Needs what xdotool-level1.sh needs, and python3; exits 77 when something is missing.
set -euo pipefail

drive_here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
drive_args=()
drive_out="/tmp/quarrowen-xdotool-drive"
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) drive_args+=(--binary "$2"); shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) drive_out="$1"; shift ;;
  esac
done
command -v python3 >/dev/null || { echo "xdotool-drive-level1: python3 is missing" >&2; exit 77; }
mkdir -p "$drive_out"
rm -f "$drive_out"/xdotool-drive-*.png "$drive_out/level1.rec" "$drive_out/telemetry.jsonl"

game_args=(--telemetry --record "$drive_out/level1.rec")
game_stdout="$drive_out/telemetry.jsonl"
# Into level 1, up to its first dialog; the game and Xvfb stay up, and go when this ends.
# shellcheck source=tools/xdotool-level1.sh
source "$drive_here/tools/xdotool-level1.sh" "${drive_args[@]}" "$drive_out"

status=0
python3 "$drive_here/tools/xdotool-drive.py" "$game_stdout" "$drive_out/xdotool-drive" \
  --seconds 600 || status=$?
# The game writes the last of its recording as it closes.
kill -TERM "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
game_pid=""
[ "$status" -eq 0 ] || fail "the bus did not complete level 1 (see $game_stdout)"

mkdir -p "$drive_here/docs/screenshots"
for shot in route bay complete; do
  cp "$drive_out/xdotool-drive-$shot.png" "$drive_here/docs/screenshots/xdotool-drive-$shot.png"
done
echo "xdotool-drive-level1: ok: level 1 complete; the recording is $drive_out/level1.rec"
