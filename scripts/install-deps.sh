#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test, if any are missing.
# As root it runs apt-get; otherwise it prints the exact command to run and fails.
set -euo pipefail

packages=(build-essential cmake pkg-config
          qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libpcre2-dev
          libarchive-dev zlib1g-dev
          libarchive-tools zstd python3
          xvfb xauth xdotool
          python3-distributed)
if [ "${1:-}" = "--bench" ]; then
    packages+=(libre2-dev ripgrep hyperfine python3 bc linux-perf)
fi
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Quillmere needs these Debian packages: ${missing[*]}" >&2
    echo "Run as root:  $command" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
