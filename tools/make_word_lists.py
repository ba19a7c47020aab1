#!/usr/bin/env python3
"""Makes data/words, data/words2 and data/SCOWL-COPYRIGHT.txt from Debian's SCOWL packages,
less the words of the hand-made lists beside this script.

Needs the Debian packages wamerican-small and scowl. Running it again gives the same bytes.
"""

import gzip
import itertools
import re
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
DENY_LIST = ROOT / "tools" / "deny-list.txt"              # offensive words
UNFAMILIAR_WORDS = ROOT / "tools" / "unfamiliar-words.txt"  # words a child would not know as words
SEED_SKIP_LIST = ROOT / "tools" / "seed-skip-list.txt"      # words that make a poor seed for a child

WAMERICAN_SMALL = Path("/usr/share/dict/american-english-small")
SCOWL_LISTS = Path("/usr/share/dict/scowl")
SCOWL_README = Path("/usr/share/doc/scowl/README.gz")

# Plain words only: SCOWL's other categories hold abbreviations, Roman
# numerals, proper names, contractions and variant spellings.
CATEGORIES = ("english-words", "american-words")
DICTIONARY_SIZES = (10, 20, 35)  # the sizes wamerican-small is made of
SEED_SIZES = (10, 20)            # the commonest words, so a child knows the seed

# SCOWL's two-letter entries are mostly abbreviations and letter names, so
# these are chosen by hand: each one a word a child knows.
TWO_LETTER_WORDS = (
    "ah am an as at be by do go ha he hi if in is it me my no of oh on or ow ox so to up us we"
).split()

WORD = re.compile(rb"[a-z]{3,6}")
CRLF = b"\r\n"

# What a seed's round must hold, so that it is worth playing and fits the window.
MIN_WORDS = 8
MIN_WORDS_OF_LENGTH = {3: 1, 4: 1}
MAX_SLOTS = 11  # a column's twelfth slot falls below the frame


def fail(message):
    sys.exit(f"make_word_lists: {message}")


def read_lines(path):
    if not path.is_file():
        fail(f"{path} is missing; install the Debian packages wamerican-small and scowl")
    return path.read_bytes().splitlines()


def scowl_words(sizes):
    words = set()
    for category in CATEGORIES:
        for size in sizes:
            words.update(read_lines(SCOWL_LISTS / f"{category}.{size}"))
    return words


def read_word_list(path):
    if not path.is_file():
        fail(f"{path} is missing")
    words = set()
    for number, line in enumerate(read_lines(path), start=1):
        line = line.strip()
        if not line or line.startswith(b"#"):
            continue
        if not re.fullmatch(rb"[a-z]+", line):
            fail(f"{path}:{number}: not a lower-case word: {line!r}")
        words.add(line)
    return words


def build_dictionary(deny, unfamiliar):
    plain = scowl_words(DICTIONARY_SIZES)
    words = {w for w in read_lines(WAMERICAN_SMALL) if w in plain and WORD.fullmatch(w)}
    two_letter = {w.encode("ascii") for w in TWO_LETTER_WORDS}
    for path, listed in ((DENY_LIST, deny), (UNFAMILIAR_WORDS, unfamiliar)):
        if two_letter & listed:
            fail(f"two-letter words on {path.name}: {sorted(two_letter & listed)}")
    return sorted((words | two_letter) - deny - unfamiliar)


def build_round(seed, dictionary, last_word=b""):
    """The words a round files for `seed`, column by column, as the game's round
    builder does: every arrangement of distinct letter positions, in order,
    skipping a word equal to the one filed just before it."""
    columns = []
    for length in range(2, 7):
        filed = []
        for letters in itertools.permutations(seed, length):
            word = bytes(letters)
            if word != last_word and word in dictionary:
                filed.append(word)
                last_word = word
        columns.append(filed)
    return columns


def playable(columns):
    counts = {length: len(filed) for length, filed in zip(range(2, 7), columns)}
    return (
        sum(counts.values()) >= MIN_WORDS
        and all(counts[length] >= least for length, least in MIN_WORDS_OF_LENGTH.items())
        and all(len(filed) <= MAX_SLOTS and len(set(filed)) == len(filed) for filed in columns)
    )


def seed_round(seed, dictionary):
    """The seed's round with nothing carried over, or None when the seed does
    not make a good round. The word the previous round filed last is skipped
    when it comes up first, so the round must stay good without its first word."""
    fresh = build_round(seed, dictionary)
    if not playable(fresh):
        return None
    first = next(word for filed in fresh for word in filed)
    if not playable(build_round(seed, dictionary, last_word=first)):
        return None
    return fresh


def choose_seeds(words, dictionary, skip):
    common = scowl_words(SEED_SIZES)
    chosen = {}
    for word in words:
        if len(word) == 6 and word in common and word not in skip:
            columns = seed_round(word, dictionary)
            if columns is not None:
                chosen[word] = columns
    return chosen


def scowl_notice():
    if not SCOWL_README.is_file():
        fail(f"{SCOWL_README} is missing; install the Debian package scowl with its documentation")
    text = gzip.decompress(SCOWL_README.read_bytes())
    start = text.find(b"COPYRIGHT, SOURCES, and CREDITS:")
    end = text.find(b"FUTURE PLANS:", start)
    if start < 0 or end < 0:
        fail(f"{SCOWL_README} has no copyright section")
    heading = (
        b"Zentrova's word lists, words and words2, are derived from SCOWL (Spell Checker\n"
        b"Oriented Word Lists) by Kevin Atkinson, as packaged by Debian. SCOWL's copyright\n"
        b"and permission notice follows.\n\n"
    )
    return heading + text[start:end].rstrip() + b"\n"


def main():
    words = build_dictionary(read_word_list(DENY_LIST), read_word_list(UNFAMILIAR_WORDS))
    dictionary = set(words)
    seeds = choose_seeds(words, dictionary, read_word_list(SEED_SKIP_LIST))

    DATA.mkdir(exist_ok=True)
    (DATA / "words").write_bytes(CRLF + b"".join(w + CRLF for w in words))
    (DATA / "words2").write_bytes(b"".join(s + CRLF for s in seeds))
    (DATA / "SCOWL-COPYRIGHT.txt").write_bytes(scowl_notice())

    per_round = sorted(sum(len(filed) for filed in columns) for columns in seeds.values())
    print(f"{len(words)} words, {len(seeds)} seeds; words a round: "
          f"min {per_round[0]}, median {statistics.median(per_round)}, max {per_round[-1]}")


if __name__ == "__main__":
    main()
