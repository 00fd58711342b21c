#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, test and run (sourced by scripts/play and
# scripts/test). As root it installs what is missing; otherwise it prints the exact command and exits 1.
set -euo pipefail

TUMBLERUN_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev libcli11-dev
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils lintian
)

tumblerun_missing_packages() {
  local missing=()
  for p in "${TUMBLERUN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

tumblerun_install_deps() {
  local missing
  missing=$(tumblerun_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Tumble Run needs these packages. Install them with:"
    echo "  sudo apt-get install $missing"
    exit 1
  fi
}
