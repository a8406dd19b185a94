#!/usr/bin/env bash
# Lists the arrows between our modules (engine/<module>, game/<subsystem>): which includes
# which, read from the sources, and which links which, read from each folder's CMakeLists.txt.
# Fails when
#   - the includes or the links go round in a loop,
#   - engine code includes game or app code, or game code includes app code,
#   - a module includes a header of one its CMake target does not link (directly or through
#     the targets it links), so the two graphs say the same thing,
#   - a module asks __has_include for one of our headers: an arrow that is there or not
#     depending on what happens to be built.
#   tools/check-module-arrows.sh [--quiet] [ROOT]   (ROOT defaults to the checkout)
set -euo pipefail

quiet=0
if [ "${1:-}" = --quiet ]; then quiet=1; shift; fi
root=${1:-"$(dirname "$0")/.."}
cd "$root"

say() { if [ "$quiet" = 0 ]; then echo "$@"; fi; }
problems=0
problem() { echo "module arrows: $*" >&2; problems=1; }

modules=()
for dir in engine/*/ game/*/; do
  [ -f "${dir}CMakeLists.txt" ] && modules+=("${dir%/}")
done
[ ${#modules[@]} -gt 0 ] || { echo "module arrows: no modules under $PWD" >&2; exit 2; }

# Include arrows, "from to count", one per pair of modules.
sources() { grep -rHnE "$1" --include='*.h' --include='*.cpp' "${modules[@]}" || true; }
space='[[:space:]]*'
ours='((engine|game|app)(/[A-Za-z0-9_]+)?)/'   # the module a header path names
in_module='^((engine|game)/[A-Za-z0-9_]+)/[^:]*:[0-9]+:'   # grep's file:line: of a module's file
includes=$(
  sources "^$space#${space}include" |
    sed -nE "s@$in_module$space#${space}include$space[\"<]$ours.*@\1 \3@p" |
    awk '$1 != $2 {n[$1 " " $2]++} END {for (k in n) print k, n[k]}' | sort
)

# Link arrows: every target of ours a folder's CMakeLists.txt names, bar its own and the
# shared options, is one it links.
declare -A module_of_target target_of_module
for module in "${modules[@]}"; do
  target=$(sed -nE 's/.*quarrowen_library\(([a-z0-9_]+).*/\1/p' "$module/CMakeLists.txt" |
    head -n 1)
  [ -n "$target" ] || { problem "$module/CMakeLists.txt declares no quarrowen_library"; continue; }
  module_of_target[$target]=$module
  target_of_module[$module]=$target
done
links=$(
  for module in "${modules[@]}"; do
    target=${target_of_module[$module]:-}
    [ -n "$target" ] || continue
    sed 's/#.*//' "$module/CMakeLists.txt" | grep -oE 'quarrowen_[a-z0-9_]+' | sort -u |
      while read -r other; do
        if [ "$other" != "$target" ] && [ -n "${module_of_target[$other]:-}" ]; then
          echo "$module ${module_of_target[$other]}"
        fi
      done
  done | sort
)

say "include arrows (from, to, includes):"
say "$includes" | sed 's/^/  /'
say "link arrows (from, to):"
say "$links" | sed 's/^/  /'

for graph in includes links; do
  if ! loop=$(echo "${!graph}" | awk 'NF {print $1, $2}' | tsort 2>&1 >/dev/null); then
    problem "the $graph go round in a loop:" $(echo "$loop" | sed -n 's/^tsort: //p' | grep -v loop)
  fi
done

declare -A linked
while read -r from to; do
  [ -n "$from" ] && linked[$from]+=" $to"
done <<<"$links"

# Every module a module reaches through its links.
reach() {
  local -A seen=()
  local queue=("$1") next
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}; queue=("${queue[@]:1}")
    for to in ${linked[$next]:-}; do
      if [ -z "${seen[$to]:-}" ]; then seen[$to]=1; queue+=("$to"); fi
    done
  done
  echo "${!seen[@]}"
}

while read -r from to count; do
  [ -n "$from" ] || continue
  case "$from:$to" in
    engine/*:game* | engine/*:app* | game/*:app*)
      problem "$from includes $to ($count #include lines): arrows point from app to game to engine"
      continue ;;
  esac
  if [ -z "${target_of_module[$to]:-}" ]; then
    problem "$from includes $to, which is no module"
  elif ! [[ " $(reach "$from") " == *" $to "* ]]; then
    problem "$from includes $to ($count #include lines) but ${target_of_module[$from]}" \
      "does not link ${target_of_module[$to]}"
  fi
done <<<"$includes"

while IFS=: read -r file line _; do
  [ -n "$file" ] && problem "$file line $line: asks whether one of our headers is there;" \
    "include it and link its module"
done <<<"$(sources "__has_include$space\\($space[\"<]$ours")"

if [ "$problems" = 0 ]; then say "module arrows: no loops, every include linked"; fi
exit "$problems"
