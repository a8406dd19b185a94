#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game from a folder far from
# the source tree: it must find its installed content, the installed tool must validate that
# content, and a missing content folder must be one clear message and a failure.
#   tools/check-install.sh [BUILD_DIR]     (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/quarrowen bin/quarrowen-author share/quarrowen/maps/city.json \
            share/applications/quarrowen.desktop share/icons/hicolor/256x256/apps/quarrowen.png; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/quarrowen.desktop"
fi
# A PNG's header, then its width and height, big-endian.
icon="$prefix/share/icons/hicolor/256x256/apps/quarrowen.png"
[ "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 1 0 0 0 1 0" ] || fail "the icon is not 256 x 256"

cd "$elsewhere"
export SDL_AUDIODRIVER=dummy
# The game's own content, not the source tree's.
"$prefix/bin/quarrowen" --headless --frames 10 --data-dir "$elsewhere/data" 2>"$elsewhere/log" ||
  { cat "$elsewhere/log" >&2; fail "the installed game did not run"; }
grep -qx "content: $prefix/share/quarrowen" "$elsewhere/log" ||
  { cat "$elsewhere/log" >&2; fail "the installed game did not read its installed content"; }
"$prefix/bin/quarrowen-author" validate "$prefix/share/quarrowen" >/dev/null

# Moved away, the content is found where it is given; given nowhere, the game says so.
mv "$prefix/share/quarrowen" "$elsewhere/moved"
"$prefix/bin/quarrowen" --headless --frames 2 --data-dir "$elsewhere/data" \
  --content-dir "$elsewhere/moved" 2>/dev/null || fail "--content-dir was not followed"
if "$prefix/bin/quarrowen" --headless --frames 2 --data-dir "$elsewhere/data" \
     --content-dir "$elsewhere/nowhere" 2>"$elsewhere/log"; then
  fail "a missing content folder was not a failure"
fi
[ "$(wc -l <"$elsewhere/log")" -eq 1 ] && grep -q "$elsewhere/nowhere" "$elsewhere/log" ||
  { cat "$elsewhere/log" >&2; fail "a missing content folder was not one clear line"; }
echo "check-install: installed, ran and validated in $prefix"
