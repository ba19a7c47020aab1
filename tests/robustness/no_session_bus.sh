#!/usr/bin/env bash
# Starts the game on an X display of its own with no D-Bus session bus, and checks that it shows
# its start-up window without starting a bus through dbus-launch and without a word on the console.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 GAME" >&2
    exit 2
fi
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/bin"
# Stands in for dbus-launch, which libdbus runs to start a bus: each call is written down.
cat >"$work/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "dbus-launch \$*" >>"$work/dbus-launch-calls"
exit 1
SCRIPT
chmod +x "$work/bin/dbus-launch"

# The display's number is looked for from a random start: other test runs on this machine
# start displays of their own at the same moment.
status=0
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" timeout 3 "$game" 2>"$work/console" >&2 \
    || status=$?

failures=0
# Still running when it was stopped: the start-up window was waiting for START.
[ "$status" -eq 124 ] || { echo "FAIL: the game ended with status $status before it was stopped"; failures=1; }
if [ -s "$work/dbus-launch-calls" ]; then
    echo "FAIL: the game started a session bus:"
    cat "$work/dbus-launch-calls"
    failures=1
fi
if [ -s "$work/console" ]; then
    echo "FAIL: the game wrote on the console:"
    cat "$work/console"
    failures=1
fi
[ "$failures" -eq 0 ] && echo "no session bus: none started, nothing written"
exit "$failures"
