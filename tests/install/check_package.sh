#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder and checks it: each
# package it depends on named once, the run-time ones there, the game built hardened, its
# command in /usr/games with its manual page, and lintian at the pedantic level with nothing to say.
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
# Loaded at run time, so no library link finds them: SDL2 and libasound, the SVG plugins and the fonts.
for package in libsdl2-2.0-0 libasound2 libqt6svg6 fonts-liberation2 fonts-roboto-unhinted; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$stage/root"
for program in zentrova zentrova-help; do
    out=$(hardening-check --nofortify --nocfprotection "$stage/root/usr/lib/zentrova/$program" 2>&1) \
        || fail "the packaged $program is not hardened: $out"
done

root=$stage/root
link=$root/usr/games/zentrova
[ -L "$link" ] && [ "$(readlink "$link")" = ../lib/zentrova/zentrova ] \
    || fail "usr/games/zentrova is not the link to ../lib/zentrova/zentrova"
[ -x "$root/usr/lib/zentrova/zentrova" ] || fail "usr/lib/zentrova/zentrova is not an executable file"
[ ! -e "$root/usr/bin" ] || fail "the package has a usr/bin, beside usr/games: $(ls "$root/usr/bin")"
manual=$root/usr/share/man/man6/zentrova.6.gz
if [ -f "$manual" ]; then
    warnings=$(zcat "$manual" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
    for section in NAME SYNOPSIS DESCRIPTION FILES; do
        zgrep -q "^\.SH $section" "$manual" || fail "the manual page has no $section"
    done
else
    fail "usr/share/man/man6/zentrova.6.gz is missing"
fi
zcat "$root/usr/share/doc/zentrova/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>/dev/null | grep -qx "$(dpkg-deb -f "$deb" Version)" \
    || fail "usr/share/doc/zentrova/changelog.gz is not a changelog of version $(dpkg-deb -f "$deb" Version)"

# Every tag lintian shows at the pedantic level fails the test: errors, warnings and pedantic ones.
if ! out=$(lintian --pedantic --fail-on error,warning,pedantic "$deb" 2>&1); then
    fail "lintian --pedantic: $out"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): Depends $depends; hardened; lintian --pedantic clean"
