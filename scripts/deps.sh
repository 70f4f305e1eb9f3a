#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libcairo2-dev libpixman-1-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra lame
      xvfb xauth clang-format desktop-file-utils libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libgles2)
missing=()
# The level generator check runs under python3 (any 3.x).
command -v python3 >/dev/null 2>&1 || missing+=(python3)
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
