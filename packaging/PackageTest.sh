#!/usr/bin/env bash
# Builds the Debian package from the build folder given, unpacks it into a scratch root and runs the
# installed programs from there: both answer --version, and the harvester harvests a fixture.
set -euo pipefail
build=$1
fixture=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"
    exit 1
}
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || {
    echo "the package does not depend on Qt's widgets: $(dpkg-deb --field "$deb" Depends)"
    exit 1
}
dpkg -x "$deb" "$scratch/root"
dpkg-deb --field "$deb" Recommends | grep -q 'python3-distributed' || {
    echo "the package does not recommend python3-distributed for quillmere-cluster"
    exit 1
}
for file in usr/bin/quillmere usr/bin/quillmere-harvest usr/bin/quillmere-cluster \
    usr/share/applications/quillmere.desktop \
    usr/share/icons/hicolor/scalable/apps/quillmere.svg usr/share/man/man1/quillmere-harvest.1; do
    [ -e "$scratch/root/$file" ] || { echo "missing from the package: /$file"; exit 1; }
done

[ "$("$scratch/root/usr/bin/quillmere-harvest" --version)" = "quillmere-harvest 1.0" ]
[ "$("$scratch/root/usr/bin/quillmere" --version)" = "quillmere 1.0" ]
# The driver finds the harvester installed next to it.
[ "$("$scratch/root/usr/bin/quillmere-cluster" --version)" = "quillmere-cluster 1.0" ]
expected=$'EmailName,EmailAddress\r\nann,ann@example.com\r\nBob,Bob@example.org\r\n'
actual=$("$scratch/root/usr/bin/quillmere-harvest" "$fixture"; echo .)
[ "${actual%.}" = "$expected" ] || { echo "harvest from the package gave: ${actual%.}"; exit 1; }
echo "package $(basename "$deb") installs and runs"
