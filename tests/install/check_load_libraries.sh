#!/usr/bin/env bash
# The game's executable needs neither SDL2 nor libasound at load: both are loaded at its first
# sound, so a launch neither maps nor binds them and the libraries they bring.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 EXECUTABLE" >&2
    exit 2
fi
game=$1

needed=$(readelf --dynamic --wide "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || { echo "FAIL: readelf finds no library that $game needs"; exit 1; }
if sound=$(grep -Ei 'sdl|asound' <<<"$needed"); then
    echo "FAIL: $game needs at load: $(tr '\n' ' ' <<<"$sound")"
    exit 1
fi
echo "$game needs at load: $(tr '\n' ' ' <<<"$needed")"
