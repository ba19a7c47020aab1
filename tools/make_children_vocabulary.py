#!/usr/bin/env python3
"""Makes tools/children-vocabulary.txt: the words that young American readers know, from two
lists of easy words: the New Dale-Chall list (1995; words known to 80 % of fourth graders),
from the npm package dale-chall 2.0.1, and the Revised Spache list (1974; words of the first
three grades), from the npm package spache 2.0.1 (both MIT, notices in
tools/children-vocabulary-LICENSE.txt).

    python3 tools/make_children_vocabulary.py                       # fetches both with `npm pack`
    python3 tools/make_children_vocabulary.py DALE.tgz SPACHE.tgz   # or reads tarballs fetched before

Only the table is kept in the repository; make_word_lists.py reads it and the game never does.
Needs npm (or the tarballs). Running it again gives the same bytes.
"""

import base64
import hashlib
import re
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

TABLE = Path(__file__).resolve().parent / "children-vocabulary.txt"

# Each package, its registry integrity value (so the table is always made from the same
# bytes), and the mark its words get in the table.
PACKAGES = (
    ("dale-chall@2.0.1",
     "sha512-PcTrFy9XMcnIaGa3qe8KBL+zSxqR224TDi9WZ2un4o9RAutxAjMaCrQ5BQ5QdB0CyFv/SC/Px4d7ORhaJq6T1Q==",
     "d"),
    ("spache@2.0.1",
     "sha512-MwoZvTF//ID33YVXDpY2S54NNLQM+Bb+hzYKuMhGZbfHMUSK8iFJRlJSesA29CF5owkR5Ep24gCwriHBkH/nBQ==",
     "s"),
)

# The packages hold one JavaScript array of quoted words, one a line.
ENTRY = re.compile(r"^  '([^']*)',?$", re.MULTILINE)
PLAIN = re.compile(r"[a-z]+")

HEADER = b"""\
# Words young American readers know: "d" marks a word of the New Dale-Chall list (words
# known to 80 % of fourth graders), "s" one of the Revised Spache list (words of grades 1
# to 3), from the npm packages dale-chall 2.0.1 and spache 2.0.1 (see
# children-vocabulary-LICENSE.txt). Only plain lower-case words are kept: no hyphenated
# words, no abbreviations.
#
# Made by make_children_vocabulary.py; read only by make_word_lists.py, never installed.
# One "word marks" a line; "#" starts a comment.
"""


def fail(message):
    sys.exit(f"make_children_vocabulary: {message}")


def fetch(package, folder):
    try:
        done = subprocess.run(["npm", "pack", package], cwd=folder, check=True, capture_output=True, text=True)
    except (OSError, subprocess.CalledProcessError) as error:
        fail(f"npm pack {package} failed ({error}); fetch the tarballs and give their paths")
    return Path(folder) / done.stdout.strip().splitlines()[-1]


def read_words(tarball, package, integrity):
    data = tarball.read_bytes()
    algorithm, expected = integrity.split("-", 1)
    if base64.b64encode(hashlib.new(algorithm, data).digest()).decode() != expected:
        fail(f"{tarball} is not {package}")
    with tempfile.TemporaryDirectory() as folder:
        archive = Path(folder) / "package.tgz"
        archive.write_bytes(data)
        with tarfile.open(archive) as tar:
            source = tar.extractfile("package/index.js").read().decode("utf-8")
    words = ENTRY.findall(source)
    if len(words) < 500:
        fail(f"{tarball}: only {len(words)} words found; has the package's layout changed?")
    return {w for w in words if PLAIN.fullmatch(w)}


def main():
    if len(sys.argv) not in (1, 1 + len(PACKAGES)):
        fail("usage: make_children_vocabulary.py [DALE.tgz SPACHE.tgz]")
    marks = {}
    with tempfile.TemporaryDirectory() as folder:
        for index, (package, integrity, mark) in enumerate(PACKAGES, start=1):
            tarball = Path(sys.argv[index]) if len(sys.argv) > 1 else fetch(package, folder)
            for word in read_words(tarball, package, integrity):
                marks[word] = marks.get(word, "") + mark
    lines = [f"{word} {marks[word]}\n".encode("ascii") for word in sorted(marks)]
    TABLE.write_bytes(HEADER + b"".join(lines))
    print(f"{len(lines)} words")


if __name__ == "__main__":
    main()
