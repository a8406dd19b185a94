#!/usr/bin/env bash
# Runs tools/check-module-arrows.sh on small made-up trees, one per case, and checks that it
# passes the clean one and names the fault in each of the others.
set -euo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-module-arrows.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# module TREE DIR TARGET [LINKED...]: a module folder with its CMakeLists.txt.
module() {
  local tree=$1 dir=$2 target=$3
  shift 3
  mkdir -p "$work/$tree/$dir"
  echo "quarrowen_library($target DEPS $* fmt::fmt)" >"$work/$tree/$dir/CMakeLists.txt"
}
# includes TREE FILE HEADER...: a source file including the headers.
includes() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$(dirname "$work/$tree/$file")"
  printf '#include "%s"\n' "$@" >"$work/$tree/$file"
}

module clean engine/core quarrowen_core
module clean engine/ui quarrowen_ui quarrowen_core
module clean game/hud quarrowen_hud quarrowen_ui
includes clean engine/ui/Button.cpp engine/core/Ref.h engine/ui/Button.h
includes clean game/hud/Hud.h engine/core/Math.h engine/ui/Text.h

module include-loop engine/a quarrowen_a quarrowen_b
module include-loop engine/b quarrowen_b
includes include-loop engine/a/A.h engine/b/B.h
includes include-loop engine/b/B.cpp engine/a/A.h

module link-loop engine/a quarrowen_a quarrowen_b
module link-loop engine/b quarrowen_b
echo 'target_link_libraries(quarrowen_b PUBLIC quarrowen_a)' \
  >>"$work/link-loop/engine/b/CMakeLists.txt"

module undeclared engine/core quarrowen_core
module undeclared engine/ui quarrowen_ui
includes undeclared engine/ui/Canvas.cpp engine/core/Log.h

module upward engine/core quarrowen_core quarrowen_state
module upward game/state quarrowen_state
includes upward engine/core/Log.cpp game/state/SharedInt.h

module probing engine/core quarrowen_core
module probing game/hud quarrowen_hud quarrowen_core
printf '#if __has_include("game/ads/Ads.h")\n#endif\n' >"$work/probing/game/hud/HudAds.cpp"

failed=0
# expect TREE STATUS MESSAGE: the checker's exit status and a line of what it says.
expect() {
  local tree=$1 status=$2 message=$3 actual=0
  "$checker" "$work/$tree" >"$work/$tree.out" 2>&1 || actual=$?
  if [ "$actual" != "$status" ] || ! grep -q -- "$message" "$work/$tree.out"; then
    echo "FAIL $tree: wanted status $status and \"$message\", got status $actual:" >&2
    cat "$work/$tree.out" >&2
    failed=1
  fi
}
expect clean 0 "no loops, every include linked"
expect include-loop 1 'the includes go round in a loop: .*engine/a'
expect link-loop 1 'the links go round in a loop'
expect undeclared 1 'engine/ui includes engine/core (1 #include lines) but quarrowen_ui does not'
expect upward 1 'engine/core includes game/state'
expect probing 1 'game/hud/HudAds.cpp line 1: asks whether'
exit "$failed"
