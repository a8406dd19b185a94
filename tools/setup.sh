#!/usr/bin/env bash
# Installs the Debian packages Quarrowen needs to build, test and run.
# Non-interactive; uses sudo when not root; does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libbullet-dev libglm-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  libcli11-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libcurl4-openssl-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 xvfb xauth
  libboost-graph-dev
  clang-format clang-tidy  # tools/check-format.sh (CI) and tools/tidy.sh
  xdotool imagemagick  # tools/xdotool-level1.sh: clicks, key presses and screenshots under Xvfb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
