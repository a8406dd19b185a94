#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy over every .cpp of ours (engine/, game/, app/,
# tests/, bench/) in the compile database, and fails on any finding.
#   tools/tidy.sh [build-dir]      (default: build; configure it first: cmake --preset release)
# TIDY_JOBS sets how many clang-tidy processes run at once (default: every core).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd) || { echo "tidy: no build folder '${1:-$root/build}'" >&2; exit 2; }
database=$build/compile_commands.json
if [[ ! -f $database ]]; then
  echo "tidy: $database is missing: configure first (cmake --preset release)" >&2
  exit 2
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || { echo "tidy: clang-tidy is not installed" >&2; exit 2; }
jobs=${TIDY_JOBS:-$(nproc)}

# The checkout's path as a regular expression: a '.' or '+' in it must match only itself.
root_re=$(printf '%s' "$root" | sed 's/[][\.*^$()+?{}|]/\\&/g')
ours="^$root_re/(engine|game|app|tests|bench)/"
sources=$(grep -o '"file": *"[^"]*"' "$database" | sed 's/.*"\([^"]*\)"$/\1/' | grep -E "$ours.*\.cpp$" | sort -u)
count=$(printf '%s\n' "$sources" | grep -c .)
if [[ $count -eq 0 ]]; then
  echo "tidy: no sources of ours in $database" >&2
  exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$(date +%s)
if runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy); then
  # The runner matches each database entry against the pattern; entries repeat a file at most.
  "$runner" -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" -quiet -header-filter "$ours" \
    "$ours.*\.cpp$" >"$log" 2>&1
else
  printf '%s\n' "$sources" |
    xargs -P "$jobs" -n 1 "$tidy" -p "$build" --quiet --header-filter "$ours" >"$log" 2>&1
fi
status=$?
seconds=$(($(date +%s) - started))

# A header's finding comes once from every source that includes it: list each place once.
# run-clang-tidy asks for colour: read the text without its escape codes.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): .*\[[^]]+\]$' "$log" | sort -u)
found=$(printf '%s' "$findings" | grep -c .)
if [[ $found -gt 0 ]]; then
  printf '%s\n' "$findings"
  places=$(printf '%s\n' "$findings" | cut -d: -f1 | sort -u | wc -l)
  echo "tidy: $found findings in $places files ($count sources checked in ${seconds}s)"
  exit 1
fi
if [[ $status -ne 0 ]]; then
  # No finding, yet clang-tidy failed: show what it said.
  grep -vE '^(/[^ ]*clang-tidy[^ ]* |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed )' "$log" | tail -n 40
  echo "tidy: clang-tidy failed ($count sources checked in ${seconds}s)"
  exit 1
fi
echo "tidy: clean ($count sources checked in ${seconds}s)"
