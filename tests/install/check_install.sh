#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under a prefix and checks the installed files:
# the whole set, the link into the application directory, the icons, and the desktop entry
# and AppStream metadata with their validators, and the hardening of a hardened build.
# Needs no display.
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: $0 BUILD_DIR SOURCE_DIR STAGE_DIR PREFIX hardened|plain" >&2
    exit 2
fi
build=$1 source=$2 stage=$3 prefix=$4 kind=$5
id=org.ostervale.Zentrova
icon_sizes=(16 22 24 32 48 64 128 256)

rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
root=$stage$prefix

failures=0
fail() {
    echo "FAIL ($prefix): $*"
    failures=$((failures + 1))
}

# The whole set: anything missing or stray is a fault. Data files come from data/ as it is.
expected=(
    bin/zentrova
    lib/zentrova/zentrova
    lib/zentrova/zentrova-help
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/doc/zentrova/copyright
    share/doc/zentrova/changelog.gz
    share/man/man6/zentrova.6.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
while IFS= read -r file; do
    expected+=("lib/zentrova/$file")
done < <(cd "$source/data" && find . -type f -printf '%P\n')
if ! diff_out=$(diff <(printf '%s\n' "${expected[@]}" | sort) \
                     <(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort)); then
    fail "installed files differ from the expected set (< missing, > stray):"
    echo "$diff_out"
fi

# The game runs through the link and finds its data in the link's target folder.
for file in words words2 accepted audio/alphabets.wav audio/new.wav audio/start.wav; do
    [ -f "$root/lib/zentrova/$file" ] || fail "lib/zentrova/$file is missing"
done
if ! diff -r -x zentrova -x zentrova-help "$source/data" "$root/lib/zentrova" >/dev/null; then
    fail "the data in lib/zentrova differs from data/"
fi
[ -x "$root/lib/zentrova/zentrova" ] && [ ! -L "$root/lib/zentrova/zentrova" ] \
    || fail "lib/zentrova/zentrova is not an executable file"
[ -x "$root/lib/zentrova/zentrova-help" ] && [ ! -L "$root/lib/zentrova/zentrova-help" ] \
    || fail "lib/zentrova/zentrova-help, the help viewer the game starts, is not an executable file"
link=$root/bin/zentrova
if [ ! -L "$link" ]; then
    fail "bin/zentrova is not a symbolic link"
else
    target=$(readlink "$link")
    [[ $target != /* ]] || fail "bin/zentrova points to an absolute path, $target"
    [ "$(realpath -m "$link")" = "$(realpath "$root/lib/zentrova/zentrova")" ] \
        || fail "bin/zentrova resolves to $(realpath -m "$link")"
fi

# PNG width and height, big-endian at bytes 16 and 20 of the header.
for size in "${icon_sizes[@]}"; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || continue
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
        || { fail "$png is not a PNG file"; continue; }
    dims=$(od -An -j16 -N8 -tu1 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
grep -q 'MIT License' "$root/share/doc/zentrova/copyright" \
    && grep -q 'SCOWL' "$root/share/doc/zentrova/copyright" \
    || fail "share/doc/zentrova/copyright lacks a licence"
cmp -s "$source/assets/notebook.svg" "$root/share/icons/hicolor/scalable/apps/$id.svg" \
    || fail "the scalable icon is not assets/notebook.svg"

desktop=$root/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    # Hints too: two main categories, which list the game twice in some menus, come as one.
    if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -qE ': (error|warning|hint):' <<<"$out"; then
        fail "desktop-file-validate: $out"
    fi
    value() { sed -n "s/^$1=//p" "$desktop"; }
    exec_name=$(value Exec | cut -d' ' -f1)
    [ "$exec_name" = zentrova ] || fail "the desktop entry starts '$exec_name', not zentrova"
    [ "$(value Icon)" = "$id" ] || fail "the desktop entry's icon is '$(value Icon)', not $id"
    # The freedesktop menu's main categories: the game is in one of them, Game.
    main_categories='AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility'
    main=$(value Categories | tr ';' '\n' | grep -cxE "$main_categories")
    [ "$main" = 1 ] || fail "the desktop entry is in $main main categories, not one"
    for category in Game KidsGame; do
        grep -q "^Categories=\(.*;\)\?$category;" "$desktop" \
            || fail "the desktop entry is not in the category $category"
    done
fi

metainfo=$root/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
    for pattern in \
        "<id>$id</id>" \
        "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        '<summary>[^<]' \
        '<description>' \
        '<image>https://[^<]*</image>' \
        '<project_license>[^<]' \
        '<content_rating type="oars-1.1"'; do
        grep -q "$pattern" "$metainfo" || fail "the metainfo has no match for $pattern"
    done
fi

# Hardened as a Debian 12 package is (dpkg-buildflags, hardening=+all): PIE, stack protector,
# full RELRO and BIND_NOW, read from the ELF. _FORTIFY_SOURCE marks the ELF only where the compiler
# cannot prove a call's bounds, which Zentrova's code never leaves it ("only unprotected functions
# found"), so its flag is read from the compile commands. Debian 12 adds no control-flow protection.
if [ "$kind" = hardened ]; then
    out=$(hardening-check --nofortify --nocfprotection "$root/lib/zentrova/zentrova" 2>&1) \
        || fail "the installed game is not hardened: $out"
    unfortified=$(python3 - "$build/compile_commands.json" "$source" <<'PY'
import json, shlex, sys
commands, source = json.load(open(sys.argv[1])), sys.argv[2]
for entry in commands:
    if not entry["file"].startswith(tuple(f"{source}/{folder}/" for folder in ("core", "windows", "system"))):
        continue
    flags = shlex.split(entry.get("command") or " ".join(entry["arguments"]))
    if "-D_FORTIFY_SOURCE=2" not in flags or "-O0" in flags:
        print(entry["file"])
PY
)
    [ -z "$unfortified" ] || fail "compiled without _FORTIFY_SOURCE=2: $unfortified"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed under $prefix: ${#expected[@]} files, all as expected"
