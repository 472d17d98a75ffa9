#!/usr/bin/env bash
# Installs the Debian packages the game builds on, only when something is missing.
# Safe to run again; uses sudo when not root. --developer adds what only a developer's own
# checks use (clang-tidy for the `tidy` target); the tests never need it.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  clang-format-14
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-droid-fallback fonts-dejavu-core fonts-nanum fonttools
  vorbis-tools time python3
  xvfb xauth
)
if [ "${1:-}" = "--developer" ]; then
  packages+=(clang-tidy-14)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--developer]" >&2
  exit 2
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
