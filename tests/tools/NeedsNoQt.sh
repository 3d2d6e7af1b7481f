#!/usr/bin/env bash
# The harvester must run where Qt is not installed (a cluster worker, a container): none of the
# shared libraries it needs, directly or through another library, may be a Qt library.
set -euo pipefail
program="$1"
libraries=$(ldd "$program")
if grep -i 'libqt' <<<"$libraries"; then
    echo "$program needs Qt (above)" >&2
    exit 1
fi
grep -q 'libc\.so' <<<"$libraries" || { echo "ldd listed nothing for $program" >&2; exit 1; }
