#!/usr/bin/env bash
# Plays every level with the autoplay driver, several at once, each in a fresh store, and
# prints one row per level: the result, the simulated and wall-clock seconds, the earnings.
# Exits non-zero if any level was not completed.
#   tools/autoplay-levels.sh [--bin build/bin/quarrowen] [--levels "1 2 3"] [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/quarrowen
levels=$(seq 1 30)
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: $0 [--bin PATH] [--levels \"N ...\"] [--jobs N]" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export bin work
printf '%s\n' $levels | xargs -P "$jobs" -I{} sh -c \
  '"$bin" --headless --autoplay level:{} --seed {} --report json --data-dir "$work/store-{}" \
     >"$work/out-{}" 2>"$work/err-{}" || true'
failed=0
printf '%-6s %-9s %9s %8s %9s  %s\n' level result sim_s wall_s earned rewards
for n in $levels; do
  report=$(tail -n 1 "$work/out-$n")
  if ! python3 -c 'import json,sys; json.loads(sys.argv[1])' "$report" 2>/dev/null; then
    printf '%-6s %-9s (no report; last lines:)\n' "$n" crashed; tail -n 3 "$work/err-$n"; failed=1; continue
  fi
  python3 - "$n" "$report" <<'PY' || failed=1
import json, sys
level, r = sys.argv[1], json.loads(sys.argv[2])
result = "complete" if r["levelComplete"] else "FAILED"
print(f'{level:<6} {result:<9} {r["simSeconds"]:9.1f} {r["wallSeconds"]:8.2f} {r["cashAfter"] - r["cashBefore"]:9d}  {r["rewards"]}')
sys.exit(0 if r["levelComplete"] else 1)
PY
done
exit $failed
