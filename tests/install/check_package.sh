#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder and checks it: each
# package it depends on named once, the run-time ones there, and the game built hardened.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR STAGE_DIR" >&2
    exit 2
fi
build=$1 stage=$2

rm -rf "$stage"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage" >/dev/null
debs=("$stage"/zentrova_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in $stage"; exit 1; }
deb=${debs[0]}

failures=0
fail() {
    echo "FAIL (package): $*"
    failures=$((failures + 1))
}

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$')
twice=$(sort <<<"$names" | uniq -d)
[ -z "$twice" ] || fail "Depends names $(tr '\n' ' ' <<<"$twice")more than once: $depends"
# Loaded at run time, so no library link finds them: the SVG plugins and the fonts.
for package in libqt6svg6 fonts-liberation2 fonts-roboto-unhinted; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$stage/root"
out=$(hardening-check --nofortify --nocfprotection "$stage/root/usr/lib/zentrova/zentrova" 2>&1) \
    || fail "the packaged game is not hardened: $out"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): Depends $depends; hardened"
