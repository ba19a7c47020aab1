#!/usr/bin/env python3
"""Checks that every test of a build folder runs with the test environment's session bus
address, so that none can start a D-Bus session bus of its own (see tests/CMakeLists.txt)."""
import json
import subprocess
import sys

if len(sys.argv) != 4:
    sys.exit(f"usage: {sys.argv[0]} CTEST BUILD_DIR ADDRESS_SETTING")
ctest, build, setting = sys.argv[1:]
listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
tests = json.loads(listing)["tests"]
missing = []
for test in tests:
    environment = next((p["value"] for p in test.get("properties", []) if p["name"] == "ENVIRONMENT"), [])
    if setting not in environment:
        missing.append(f"{test['name']}: {environment}")
if not tests:
    sys.exit("FAIL: the build folder lists no tests")
if missing:
    print(f"FAIL: {len(missing)} of {len(tests)} tests run without {setting}:")
    print("\n".join(missing))
    sys.exit(1)
print(f"all {len(tests)} tests run with {setting}")
