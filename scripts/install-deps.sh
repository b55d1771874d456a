#!/usr/bin/env bash
# Installs the Debian 12 packages Quellrun needs to build, play and test,
# skipping those already present. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev
  fonts-ipafont-gothic freepats
  libgtest-dev libbenchmark-dev
  desktop-file-utils
  # the translations (msgfmt) and the video export
  gettext libavformat-dev libavcodec-dev libswscale-dev libavfilter-dev libavutil-dev
  # the Debian package: its dependencies (cpack with shlibdeps) and its checks
  dpkg-dev file lintian appstream
  clang libclang-rt-14-dev lld
  # the test command stops a phase's processes when another fails (pgrep)
  procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
