#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its asset scripts need.
# Safe to run again: it only installs what is missing.
set -euo pipefail
PACKAGES=(
  cmake g++ make pkg-config
  libglfw3-dev libglew-dev libfreetype-dev nlohmann-json3-dev libstb-dev libglm-dev libimgui-dev
  libopenal-dev libsndfile1-dev libx11-dev libxext-dev libglib2.0-dev
  libxrandr-dev libxrender-dev libsm-dev libice-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb xserver-xorg-video-dummy xauth xdotool x11-xserver-utils x11-apps x11-utils imagemagick sox libsox-fmt-mp3 lame bc
  python3 python3-pil fonts-terminus libgl1-mesa-dri
  dbus dbus-daemon python3-dbus python3-gi
  desktop-file-utils appstream dpkg-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
