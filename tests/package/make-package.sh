#!/usr/bin/env bash
# Makes the Debian package of a finished build with cpack and unpacks it into WORK_DIR/root, as dpkg would
# install it but without touching the system. The package itself is left in WORK_DIR.
# Usage: make-package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=${1:?usage: make-package.sh BUILD_DIR WORK_DIR}
work=${2:?usage: make-package.sh BUILD_DIR WORK_DIR}

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-package: $tool is missing; install it with: bash scripts/setup-debian.sh" >&2
        exit 1
    fi
done

rm -rf "$work"
mkdir -p "$work"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    echo "FAIL: cpack could not make the package:" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
packages=("$work"/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "FAIL: cpack made ${#packages[@]} .deb files instead of one: ${packages[*]}" >&2
    exit 1
fi
dpkg -x "${packages[0]}" "$work/root"
echo "make-package: $(basename "${packages[0]}"), $(stat -c %s "${packages[0]}") bytes, unpacked into $work/root"
