#!/usr/bin/env bash
# Builds the program's Debian package the Debian way (debian/, dpkg-buildpackage) and checks it
# with lintian; installs the tools and the build dependencies it needs.
#   scripts/package.sh [DIR]   writes wavetrace_VERSION_ARCH.deb into DIR (dist/ unless given)
# dpkg-buildpackage writes its results beside the source tree, so the package is built from a copy
# of the tree in a temporary folder; only the .deb comes back.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${1:-$ROOT/dist}

"$ROOT/scripts/install-deps.sh" dpkg-dev debhelper lintian

# The package's version is the project's: debian/changelog must agree with CMake's.
VERSION=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version)
PROJECT_VERSION=$(sed -n 's/^project(WaveTrace VERSION \([^ )]*\).*/\1/p' "$ROOT/CMakeLists.txt")
if [[ "$VERSION" != "$PROJECT_VERSION" ]]; then
    echo "debian/changelog says $VERSION, CMakeLists.txt $PROJECT_VERSION" >&2
    exit 1
fi
ARCH=$(dpkg --print-architecture)
DEB="wavetrace_${VERSION}_${ARCH}.deb"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/wavetrace-package-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
SOURCE="$WORK/wavetrace-$VERSION"
mkdir "$SOURCE"
# The tree as version control sees it: no build folders, no snapshots, no earlier packages.
tar -C "$ROOT" --exclude-vcs --exclude='./build*' --exclude='./dist' --exclude='__pycache__' \
    --exclude='*.pyc' --exclude='./compile_commands.json' --exclude='./Img/Image_Start.bmp' \
    --exclude='./Img/Image_Stop.bmp' -cf - . | tar -C "$SOURCE" -xf -

if ! dpkg-checkbuilddeps "$SOURCE/debian/control" 2>/dev/null; then
    SUDO=()
    if [[ $(id -u) -ne 0 ]]; then
        SUDO=(sudo)
    fi
    echo "Installing the build dependencies of debian/control"
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq \
        --no-install-recommends "$SOURCE"
fi

# Two jobs and the build's short log unless DEB_BUILD_OPTIONS says otherwise.
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=2 terse}
(cd "$SOURCE" && dpkg-buildpackage -us -uc -b)

# Errors fail the package; the warnings that remain are listed in README.md with their reasons.
lintian --fail-on error "$WORK/$DEB"

mkdir -p "$OUT"
cp "$WORK/$DEB" "$OUT/"
echo "$OUT/$DEB"
