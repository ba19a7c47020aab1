#!/usr/bin/env python3
"""Makes data/words, data/words2 (and its copy in the fuzz corpus), data/accepted and
data/SCOWL-COPYRIGHT.txt from Debian's SCOWL package: the plain words that are common enough in
everyday American English (tools/word-frequencies.txt), less the words of the hand-reviewed
lists beside this script, plus the plain words kept by hand. The seeds are words young readers
know (tools/children-vocabulary.txt), and every word a seed's round reveals must be on the
hand-reviewed list of words accepted for revealing (tools/revealed-words.txt). Beside the
dictionary, data/accepted holds the hand-read words a child may type and score that no round
reveals (tools/accepted-words.txt): British spellings among them, from SCOWL's British and
Australian lists.

Prints, for every seed, the words its round reveals and how many of them a child may not
know, then the totals, and the share of a child's likely answers that the game takes. Fails
when a round reveals a word not accepted, or one under the familiarity line that is not listed
as revealed all the same, when the rounds together are not worth playing, or when a word is
both accepted without a slot and kept out.

Needs the Debian package scowl. Running it again gives the same bytes.
"""

import collections
import gzip
import itertools
import re
import statistics
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
SEED_LINE_CORPUS = ROOT / "fuzz" / "corpus" / "seed_line" / "shipped"  # the seed file, for fuzzing
TOOLS = ROOT / "tools"
FREQUENCIES = TOOLS / "word-frequencies.txt"  # made by make_word_frequencies.py
# The words kept out of the dictionary, each list for its own reason.
KEPT_OUT_LISTS = (
    TOOLS / "deny-list.txt",         # slurs, profanity, sexual words, drink, drugs and gambling
    TOOLS / "unkind-words.txt",      # insults and unkind words about people
    TOOLS / "violent-words.txt",     # graphic violence, death, crime and torture
    TOOLS / "unfamiliar-words.txt",  # words a child would not know as words
    TOOLS / "sensitive-words.txt",   # faith and worship, and words loaded with politics
)
CHILDREN_WORDS = TOOLS / "children-words.txt"  # plain words the counts underrate or the pool lacks
SEED_SKIP_LIST = TOOLS / "seed-skip-list.txt"  # words that make a poor seed for a child
REVEALED_WORDS = TOOLS / "revealed-words.txt"  # every word a round may show, each read by hand
RARE_REVEALED_WORDS = TOOLS / "rare-revealed-words.txt"  # shown though under the familiarity line
ACCEPTED_WORDS = TOOLS / "accepted-words.txt"  # words that score when typed and are never shown
CHILDREN_VOCABULARY = TOOLS / "children-vocabulary.txt"  # made by make_children_vocabulary.py

SCOWL_LISTS = Path("/usr/share/dict/scowl")
SCOWL_README = Path("/usr/share/doc/scowl/README.gz")

# Plain words only: SCOWL's other categories hold abbreviations, Roman
# numerals, proper names, contractions and variant spellings.
CATEGORIES = ("english-words", "american-words")
# The spellings of British, Irish, Australian and Canadian English that the plain categories
# lack: where the accepted words' British spellings come from.
BRITISH_CATEGORIES = ("british-words", "british_z-words", "australian-words", "canadian-words")
DICTIONARY_SIZES = (10, 20, 35, 40, 50)  # the sizes Debian's wamerican is made of
SEED_SIZES = (10, 20, 35)  # common words; the young readers' lists then say whether a child knows it
CHILDREN_SIZES = DICTIONARY_SIZES + (55, 60, 70)  # where a word kept by hand may come from
# A child's likely answers in a round: the plain words of the common sizes, British and
# Australian spellings too, that the round's letters spell.
LIKELY_CATEGORIES = CATEGORIES + ("british-words", "australian-words")
LIKELY_SIZES = (10, 20, 35)

# A word is common enough when SUBTLEX-US counts it at least this often: about once in ten
# million words. Below it are mostly archaic, learned and technical words and rare forms.
MIN_COUNT = 5

# SCOWL's two-letter entries are mostly abbreviations and letter names, so
# these are chosen by hand: each one a word a child knows.
TWO_LETTER_WORDS = (
    "ad ah am an as at ax be by do go ha he hi if in is it ma me my no of oh on or ow ox pa so to up"
    " us we"
).split()

WORD = re.compile(rb"[a-z]{3,6}")
ACCEPTED_WORD = re.compile(rb"[a-z]{2,6}")
CRLF = b"\r\n"

# What a seed's round must hold, so that it is worth playing and fits the window.
MIN_WORDS = 9
MIN_WORDS_OF_LENGTH = {3: 1, 4: 1}
MAX_SLOTS = 11  # a column's twelfth slot falls below the frame
# What the seeds must give together, so that the game is worth playing.
MIN_SEEDS = 300
MIN_MEDIAN_WORDS = 14

# The familiarity line: a revealed word a child may not know is neither on the young readers'
# lists (itself or the word it is a regular form of) nor one of the two-letter words chosen by
# hand, and counted fewer than this in SUBTLEX-US (about once in a million words). A round
# reveals such a word only where it is listed, with its reason, in rare-revealed-words.txt,
# and at most this share of all the words the rounds reveal may be such words.
FAMILIAR_COUNT = 50
MAX_UNFAMILIAR_SHARE = 0.02


def fail(message):
    sys.exit(f"make_word_lists: {message}")


def read_lines(path):
    if not path.is_file():
        fail(f"{path} is missing; install the Debian package scowl")
    return path.read_bytes().splitlines()


def scowl_words(sizes, categories=CATEGORIES):
    words = set()
    for category in categories:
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


def candidate_pool():
    """The words of three to six letters the dictionary is chosen from."""
    return {w for w in scowl_words(DICTIONARY_SIZES) if WORD.fullmatch(w)}


def read_children_vocabulary():
    if not CHILDREN_VOCABULARY.is_file():
        fail(f"{CHILDREN_VOCABULARY} is missing; make it with make_children_vocabulary.py")
    words = set()
    for number, line in enumerate(CHILDREN_VOCABULARY.read_bytes().splitlines(), start=1):
        if line.startswith(b"#"):
            continue
        match = re.fullmatch(rb"([a-z]+) (d|s|ds)", line)
        if not match:
            fail(f"{CHILDREN_VOCABULARY}:{number}: not a word and its marks: {line!r}")
        words.add(match[1])
    return words


def known_to_children(word, vocabulary):
    """Whether young readers know `word`: it, or the word it is a regular form of, is on
    their lists (asked, asking and asks, as ask is)."""
    return word in vocabulary or bool(base_words(word) & vocabulary)


def read_frequencies():
    if not FREQUENCIES.is_file():
        fail(f"{FREQUENCIES} is missing; make it with make_word_frequencies.py")
    counts = {}
    for number, line in enumerate(FREQUENCIES.read_bytes().splitlines(), start=1):
        if line.startswith(b"#"):
            continue
        match = re.fullmatch(rb"([a-z]+) ([1-9][0-9]*)", line)
        if not match:
            fail(f"{FREQUENCIES}:{number}: not a word and its count: {line!r}")
        counts[match[1]] = int(match[2])
    return counts


def base_words(word):
    """The words of which `word` may be a regular -s, -es, -ed or -ing form. Spoken counts
    underrate such forms of plain words (newts, purred, sunned), so a form is common enough
    when its base word is in the dictionary."""
    bases = set()
    for ending in (b"s", b"es", b"ed", b"ing"):
        stem = word[: -len(ending)]
        if word.endswith(ending) and len(stem) >= 2:
            bases.add(stem)
            if ending in (b"ed", b"ing"):
                bases.add(stem + b"e")                # baked, baking
                if stem[-1] == stem[-2]:
                    bases.add(stem[:-1])              # hopped, hopping
    if word.endswith((b"ies", b"ied")):
        bases.add(word[:-3] + b"y")                   # cries, cried
    return bases


def build_dictionary(counts, kept_out, children, accepted):
    """The dictionary's words, and how many candidates each step took away. The accepted
    words are kept out of it: they score without a slot."""
    pool = candidate_pool()
    outside = {w for w in children if w not in scowl_words(CHILDREN_SIZES) or not WORD.fullmatch(w)}
    if outside:
        fail(f"{CHILDREN_WORDS.name} lists words that SCOWL does not: {sorted(outside)}")
    if any(w in pool and counts.get(w, 0) >= MIN_COUNT for w in children):
        fail(f"{CHILDREN_WORDS.name} lists words common enough anyway: "
             f"{sorted(w for w in children if w in pool and counts.get(w, 0) >= MIN_COUNT)}")
    listed = set().union(*kept_out.values())
    for path, words in kept_out.items():
        if children & words:
            fail(f"{CHILDREN_WORDS.name} and {path.name} both list {sorted(children & words)}")
    two_letter = {w.encode("ascii") for w in TWO_LETTER_WORDS}
    if two_letter & listed:
        fail(f"two-letter words on the lists that keep words out: {sorted(two_letter & listed)}")

    common = {w for w in pool if counts.get(w, 0) >= MIN_COUNT}
    kept = (common | children) - listed - accepted
    forms = {w for w in pool - common - listed - accepted if base_words(w) & kept}
    rare = pool - common - forms - children
    words = common | forms | children | two_letter
    steps = [("candidates of 3 to 6 letters", len(pool)), ("counted often enough", len(common)),
             ("forms of dictionary words", len(forms)), ("plain words kept by hand", len(children)),
             ("too rare", len(rare - listed))]
    for path, words_out in kept_out.items():
        steps.append((path.name, len(words & words_out)))
        words -= words_out
    steps.append((f"{ACCEPTED_WORDS.name} (they score without a slot)", len(words & accepted)))
    words -= accepted
    return sorted(words), steps


def check_accepted(accepted, kept_out, children, revealed_words):
    """Fails unless every accepted word is a plain word of SCOWL's lists, on no list that keeps
    words out or puts them in the dictionary, and unless every British spelling SCOWL's common
    sizes hold beside the American lists has been read: accepted, or kept out."""
    odd = {w for w in accepted if not ACCEPTED_WORD.fullmatch(w)}
    if odd:
        fail(f"{ACCEPTED_WORDS.name} lists words not of two to six letters: {sorted(odd)}")
    sources = scowl_words(CHILDREN_SIZES) | scowl_words(DICTIONARY_SIZES, BRITISH_CATEGORIES)
    if accepted - sources:
        fail(f"{ACCEPTED_WORDS.name} lists words that SCOWL does not: {sorted(accepted - sources)}")
    for path, words in kept_out.items():
        if accepted & words:
            fail(f"{ACCEPTED_WORDS.name} and {path.name} both list {sorted(accepted & words)}")
    for name, words in ((CHILDREN_WORDS.name, children), (REVEALED_WORDS.name, revealed_words),
                        ("the two-letter words", {w.encode("ascii") for w in TWO_LETTER_WORDS})):
        if accepted & words:
            fail(f"{ACCEPTED_WORDS.name} and {name} both list {sorted(accepted & words)}")
    british = {w for w in scowl_words(DICTIONARY_SIZES, BRITISH_CATEGORIES) if ACCEPTED_WORD.fullmatch(w)}
    unread = british - scowl_words(DICTIONARY_SIZES) - accepted - set().union(*kept_out.values())
    if unread:
        fail(f"SCOWL's British and Australian lists hold words neither on {ACCEPTED_WORDS.name} "
             f"nor kept out: {sorted(unread)}")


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


def choose_seeds(words, dictionary, skip, vocabulary):
    common = scowl_words(SEED_SIZES)
    chosen = {}
    for word in words:
        if len(word) == 6 and word in common and known_to_children(word, vocabulary) and word not in skip:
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
        b"Zentrova's word lists, words, words2 and accepted, are derived from SCOWL (Spell\n"
        b"Checker Oriented Word Lists) by Kevin Atkinson, as packaged by Debian. SCOWL's\n"
        b"copyright and permission notice follows.\n\n"
    )
    return heading + text[start:end].rstrip() + b"\n"


def revealed(columns):
    """The words a round shows at its end, each once, in the order it files them."""
    return list(dict.fromkeys(word for filed in columns for word in filed))


def check_reveals(seeds, accepted, kept_out):
    """Fails unless every word every round reveals has been read and accepted for a child, and
    no list that keeps words out holds one of them."""
    for path, words in kept_out.items():
        if accepted & words:
            fail(f"{REVEALED_WORDS.name} and {path.name} both list {sorted(accepted & words)}")
    unread = {}
    for seed, columns in seeds.items():
        for word in revealed(columns):
            if word not in accepted:
                unread.setdefault(word, []).append(seed)
    if unread:
        fail(f"rounds reveal words not on {REVEALED_WORDS.name}: " + "; ".join(
            f"{word.decode()} (in {b' '.join(seeds_of).decode()})" for word, seeds_of in sorted(unread.items())))


def familiar(word, counts, vocabulary):
    """Whether a child is likely to know `word`, by the measure of FAMILIAR_COUNT."""
    return (word.decode() in TWO_LETTER_WORDS or known_to_children(word, vocabulary)
            or counts.get(word, 0) >= FAMILIAR_COUNT)


def check_line(seeds, rare, dictionary, counts, vocabulary):
    """Fails unless the familiarity line holds for every word alike: a round reveals a word
    under it only where rare-revealed-words.txt lists that word, and every word listed there
    is a dictionary word under the line."""
    stale = {w for w in rare if w not in dictionary or familiar(w, counts, vocabulary)}
    if stale:
        fail(f"{RARE_REVEALED_WORDS.name} lists words that are no dictionary words under the line: "
             f"{sorted(stale)}")
    unlisted = {}
    for seed, columns in seeds.items():
        for word in revealed(columns):
            if word not in rare and not familiar(word, counts, vocabulary):
                unlisted.setdefault(word, []).append(seed)
    if unlisted:
        fail(f"rounds reveal words under the familiarity line that {RARE_REVEALED_WORDS.name} does not list: "
             + "; ".join(f"{word.decode()} (in {b' '.join(seeds_of).decode()})"
                         for word, seeds_of in sorted(unlisted.items())))


def likely_answers(seeds):
    """Each round's likely answers: the plain words of SCOWL's common sizes, and the two-letter
    words chosen by hand, that its letters spell."""
    words = {w for w in scowl_words(LIKELY_SIZES, LIKELY_CATEGORIES) if WORD.fullmatch(w)}
    words |= {w.encode("ascii") for w in TWO_LETTER_WORDS}
    answers = []
    for seed in seeds:
        letters = collections.Counter(seed)
        answers.extend(w for w in words if not collections.Counter(w) - letters)
    return answers


def report_likely_answers(seeds, dictionary, accepted):
    """Prints the share of a child's likely answers the game takes, by the dictionary alone and
    with the accepted words, and the likely answers it refuses."""
    answers = likely_answers(seeds)
    by_dictionary = sum(1 for w in answers if w in dictionary)
    taken = sum(1 for w in answers if w in dictionary or w in accepted)
    refused = collections.Counter(w for w in answers if w not in dictionary and w not in accepted)
    print("likely answers refused, with the rounds that spell them: " + " ".join(
        f"{word.decode()} {count}" for word, count in sorted(refused.items(), key=lambda i: (-i[1], i[0]))))
    print(f"likely answers: {len(answers)} over the rounds; the dictionary takes {by_dictionary} "
          f"({100 * by_dictionary / len(answers):.1f} %), with the accepted words {taken} "
          f"({100 * taken / len(answers):.1f} %)")


def report_rounds(seeds, counts, vocabulary):
    """Prints every round's revealed words, the unfamiliar ones in brackets, and returns
    the words a round and how many reveals were unfamiliar."""
    per_round, unfamiliar = [], 0
    for seed, columns in seeds.items():
        words = revealed(columns)
        strange = {w for w in words if not familiar(w, counts, vocabulary)}
        shown = " ".join(f"[{w.decode()}]" if w in strange else w.decode() for w in words)
        print(f"{seed.decode()}: {len(words)} words, {len(strange)} unfamiliar "
              f"({100 * len(strange) / len(words):.0f} %): {shown}")
        unfamiliar += len(strange)
        per_round.append(sum(len(filed) for filed in columns))
    return sorted(per_round), unfamiliar


def main():
    kept_out = {path: read_word_list(path) for path in KEPT_OUT_LISTS}
    counts = read_frequencies()
    vocabulary = read_children_vocabulary()
    children = read_word_list(CHILDREN_WORDS)
    revealed_words = read_word_list(REVEALED_WORDS)
    accepted = read_word_list(ACCEPTED_WORDS)
    check_accepted(accepted, kept_out, children, revealed_words)
    words, steps = build_dictionary(counts, kept_out, children, accepted)
    dictionary = set(words)
    seeds = choose_seeds(words, dictionary, read_word_list(SEED_SKIP_LIST), vocabulary)
    check_reveals(seeds, revealed_words, kept_out)
    check_line(seeds, read_word_list(RARE_REVEALED_WORDS), dictionary, counts, vocabulary)
    per_round, unfamiliar = report_rounds(seeds, counts, vocabulary)
    reveals = sum(len(revealed(columns)) for columns in seeds.values())
    if len(seeds) < MIN_SEEDS:
        fail(f"only {len(seeds)} seeds make a good round; at least {MIN_SEEDS} are needed")
    if statistics.median(per_round) < MIN_MEDIAN_WORDS:
        fail(f"a median of {statistics.median(per_round)} words a round; at least {MIN_MEDIAN_WORDS} are needed")
    if unfamiliar > MAX_UNFAMILIAR_SHARE * reveals:
        fail(f"{unfamiliar} of {reveals} revealed words are unfamiliar; at most "
             f"{MAX_UNFAMILIAR_SHARE:.0%} may be")

    DATA.mkdir(exist_ok=True)
    (DATA / "words").write_bytes(CRLF + b"".join(w + CRLF for w in words))
    (DATA / "words2").write_bytes(b"".join(s + CRLF for s in seeds))
    (DATA / "accepted").write_bytes(CRLF + b"".join(w + CRLF for w in sorted(accepted)))
    SEED_LINE_CORPUS.write_bytes((DATA / "words2").read_bytes())
    (DATA / "SCOWL-COPYRIGHT.txt").write_bytes(scowl_notice())

    for step, count in steps:
        print(f"{step}: {count}")
    print(f"{len(words)} words, {len(seeds)} seeds; words a round: "
          f"min {per_round[0]}, median {statistics.median(per_round)}, max {per_round[-1]}")
    print(f"revealed: {reveals} words in all, {len({w for c in seeds.values() for w in revealed(c)})} different; "
          f"unfamiliar: {unfamiliar} ({100 * unfamiliar / reveals:.1f} %)")
    print(f"{len(accepted)} accepted words, which score and take no slot")
    report_likely_answers(seeds, dictionary, accepted)


if __name__ == "__main__":
    main()
