#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when some are missing.
#   scripts/install-deps.sh              the list below
#   scripts/install-deps.sh PACKAGE...   those packages instead (scripts/package.sh's tools)
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libgl-dev fonts-liberation2 fonts-dejavu-core
    libgif-dev libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev
    xvfb xauth xdotool xclip x11-apps x11-utils openbox python3
    appstream desktop-file-utils groff-base man-db
)
if (($# > 0)); then
    PACKAGES=("$@")
fi

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}; apt-get is not available to install them." >&2
    exit 1
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing packages: ${missing[*]}; run as root or install sudo." >&2
        exit 1
    fi
    SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
if ! "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
    ! "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "Could not install: ${missing[*]}" >&2
    exit 1
fi
