#!/usr/bin/python3
"""A round of Zentrova with Orca itself, as a blind child plays it with the keyboard.

Starts an X display with a window manager, a D-Bus session bus, the accessibility
bus, PulseAudio with a sink that plays nowhere, speech-dispatcher with espeak-ng,
and Orca with its debug log; turns accessibility on with the one desktop setting;
runs the game and plays with keys typed through X's test extension. It waits for
what each key does on the accessibility bus, asks the game something after each
key and requires an answer within a second (Orca's word navigation once froze the
game), and at the end reads from Orca's log what Orca spoke and put on its braille
line. It prints what Orca spoke, and leaves no process behind.

The round's end is not waited for: the countdown takes two minutes. Its words come
from the same announcer as the results checked here.

usage: orca_test.py GAME [--keep-log FILE]
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session  # noqa: E402

SEED = "planet"  # the round's letters: a p t e n l
WORD = "plane"  # in the shipped dictionary: 5 letters, 1000 points
# Waits for what a key does, with room for a loaded machine; a wait ends as soon as it is met.
WAIT = 30
# The game's answer after a key: a frozen game does not answer at all.
ANSWER_SECONDS = 1.0
OVERALL_SECONDS = 240

passed = []
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    (passed if condition else failures).append(what)
    return condition


stopped_by = []


def give_up(number, _frame):
    stopped_by.append(number)


def go_on():
    if stopped_by:
        raise SystemExit("FAIL stopped by signal %d" % stopped_by[0])


class Game:
    """The game as the test sees it on the accessibility bus, with the keys a child presses."""

    EVENTS = ["object:state-changed:focused", "window:activate", "object:state-changed:showing",
              "object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved",
              "object:text-selection-changed",
              "object:property-change:accessible-name"]

    def __init__(self, env):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi, self.GLib = Atspi, GLib
        self.env = env
        self.events = []
        self.steps = []  # (wall-clock time, step) as Orca's log counts time
        self.listener = Atspi.EventListener.new(self.on_event)
        for event in self.EVENTS:
            self.listener.register(event)
        self.slowest = 0.0
        # A game that did not answer once is not played on: each wait would only run out.
        self.frozen = False

    def on_event(self, event):
        try:
            source = event.source
            app = source.get_application()
            if app is None or app.get_name() != "Zentrova":
                return
            self.events.append((event.type, source.get_role_name(), source.get_name(), event.detail1))
        except Exception:  # a source gone before it was read
            return

    def mark(self):
        return len(self.events)

    def wait_for(self, predicate, what, since=0):
        if self.frozen:
            return None
        end = time.monotonic() + WAIT
        context = self.GLib.MainContext.default()
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            go_on()
            for record in self.events[since:]:
                if predicate(record):
                    return record
            time.sleep(0.01)
        check(False, what)
        return None

    def focused(self, name, what, since):
        return self.wait_for(lambda r: r[0] == "object:state-changed:focused" and r[3] == 1 and r[2] == name,
                             what, since)

    def activated(self, title, what, since):
        return self.wait_for(lambda r: r[0] == "window:activate" and r[2].startswith(title), what, since)

    def notified(self, start, what, since):
        return self.wait_for(lambda r: r[0] == "object:state-changed:showing" and r[1] == "notification"
                             and r[3] == 1 and r[2].startswith(start), what, since)

    def apps(self):
        """The game's programs on the bus: the game, and the help viewer once it runs."""
        desktop = self.Atspi.get_desktop(0)
        found = []
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Zentrova":
                found.append(app)
        return found

    def app(self):
        found = self.apps()
        return found[0] if found else None

    def answers(self, what):
        """Asks the game for its windows; a frozen main thread does not answer within the limit."""
        start = time.monotonic()
        try:
            app = self.app()
            app.clear_cache()
            count = app.get_child_count()
            app.get_child_at_index(0).get_name() if count else None
        except Exception:  # the call timed out, or the game is no longer listed: it does not answer
            self.frozen = True
            return check(False, "the game answers after %s (no answer in %.1f s)" % (what, time.monotonic() - start))
        took = time.monotonic() - start
        self.slowest = max(self.slowest, took)
        if took > ANSWER_SECONDS:
            self.frozen = True
            return check(False, "the game answers within a second after %s (%.2f s)" % (what, took))
        return True

    def key(self, keys, what=None, asks=2):
        """Types `keys` (xdotool's names), then asks the game something `asks` times, 0.4 s apart: what a
        screen reader asks after a key (Orca's word at the caret) comes in that time."""
        if self.frozen:
            return False
        self.steps.append((time.time(), what or keys))
        # A pause between a modifier's press and the key's, as a hand leaves: Orca tells Ctrl+Left from Left
        # by the modifiers it has seen go down.
        subprocess.run(["xdotool", "key", "--delay", "50", keys], env=self.env, check=True, timeout=30)
        for _ in range(asks):
            self.pump(0.4)
            if not self.answers(keys):
                return False
        return True

    def type(self, text):
        for letter in text:
            self.key(letter)

    def pump(self, seconds):
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            go_on()
            time.sleep(0.01)

    def find(self, predicate):
        found = []

        def walk(node, depth):
            if node is None or depth > 12:
                return
            if predicate(node):
                found.append(node)
            for i in range(node.get_child_count()):
                walk(node.get_child_at_index(i), depth + 1)

        for app in self.apps():
            walk(app, 0)
        return found

    def text_of(self, name):
        nodes = self.find(lambda n: n.get_name() == name)
        if not nodes:
            return None
        return self.Atspi.Text.get_text(nodes[0], 0, -1)

    def ask_every_piece(self, node, what, step=1):
        """Asks `node` for the text at, before and after every offset (each `step`-th), of every boundary
        type; each answer must come within the limit and lie in the text. A text that changed while it
        was asked (the clock's, once a second) is asked again."""
        import warnings
        Text = self.Atspi.Text
        slowest = 0.0
        for _ in range(3):
            count = Text.get_character_count(node)
            whole = Text.get_text(node, 0, -1)
            wrong = []
            with warnings.catch_warnings():
                # Qt's bridge answers the older calls only, not GetStringAtOffset.
                warnings.simplefilter("ignore", DeprecationWarning)
                for boundary in range(7):  # CHAR, WORD_START ... LINE_END
                    kind = self.Atspi.TextBoundaryType(boundary)
                    for offset in list(range(0, count + 1, step)) + [count]:
                        for ask in (Text.get_text_at_offset, Text.get_text_before_offset, Text.get_text_after_offset):
                            start = time.monotonic()
                            try:
                                piece = ask(node, offset, kind)
                            except Exception as error:
                                return check(False, "%s answers %s at %d (%s)" % (what, kind.value_nick, offset, error))
                            slowest = max(slowest, time.monotonic() - start)
                            if not (0 <= piece.start_offset <= piece.end_offset <= count) or \
                                    piece.content != whole[piece.start_offset:piece.end_offset]:
                                wrong.append((kind.value_nick, offset, piece.start_offset, piece.end_offset))
            if not wrong or Text.get_text(node, 0, -1) == whole:
                break
        check(slowest <= ANSWER_SECONDS and self.answers("every piece of " + what),
              "%s answers every piece at every offset within a second (slowest %.3f s)" % (what, slowest))
        check(not wrong, "%s answers each piece from its own text %s" % (what, wrong[:3]))
        return True

    def seconds_left(self):
        labels = self.find(lambda n: n.get_role_name() == "label" and n.get_name().startswith("Seconds left "))
        return int(labels[0].get_name().split()[-1]) if labels else None


def main():
    args = sys.argv[1:]
    keep = None
    if "--keep-log" in args:
        index = args.index("--keep-log")
        keep = args[index + 1]
        del args[index:index + 2]
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="zentrova-orca-")
    processes = desktop_session.Processes()
    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, give_up)
    signal.alarm(OVERALL_SECONDS)
    log = os.path.join(work, "orca-debug.log")
    try:
        return play(args[0], work, processes, log)
    finally:
        signal.alarm(0)
        left = processes.stop_all()
        if keep and os.path.exists(log):
            shutil.copy(log, keep)
        shutil.rmtree(work, ignore_errors=True)
        if left:
            print("FAIL processes left behind: %s" % left, flush=True)
            sys.exit(1)


def play(game_file, work, processes, log):
    env = desktop_session.clean_environment(work)
    desktop_session.start_desktop(processes, env)
    desktop_session.turn_accessibility_on(env)
    desktop_session.start_speech(processes, env, work)
    os.environ.clear()
    os.environ.update(env)
    game = Game(env)
    game.Atspi.set_timeout(int(ANSWER_SECONDS * 1000 * 5), 30000)

    orca, _ = processes.start(["orca", "--replace", "--debug-file=" + log], env)
    # Orca on the accessibility bus, then its first words in its log: it listens for keys and events.
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline and not orca_on_bus(game):
        game.pump(0.1)
    check(orca_on_bus(game), "Orca comes on the accessibility bus")
    while time.monotonic() < deadline and "SPEECH OUTPUT: 'Screen reader on.'" not in read(log):
        game.pump(0.1)
    since = game.mark()
    player, _ = processes.start([desktop_session.make_app_dir(game_file, work, SEED)],
                                dict(env, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="1"))
    if not game.activated("Zentrova", "the start-up window comes up", since):
        return finish(processes, orca, log, game)
    step(game, "START", "Return", lambda s: game.activated("  Zentrova -", "START brings the main window up", s))
    step(game, "to New Game", "shift+Tab", lambda s: game.focused("New game", "Shift+Tab reaches New Game", s))
    step(game, "New Game", "space", lambda s: game.notified("New round.", "the round begins", s))
    step(game, "to ENTER", "shift+Tab", lambda s: game.focused("Enter the word", "Shift+Tab reaches ENTER", s))
    step(game, "into the empty box", "shift+Tab",
         lambda s: game.focused("Word being built", "Shift+Tab reaches the empty entry box", s))
    for letter in "pl":
        step(game, "type " + letter, letter,
             lambda s: game.wait_for(lambda r: r[0] == "object:text-changed:insert" and r[2] == "Word being built",
                                     "a typed letter goes into the box", s))
    # Orca's word and selection keys in the box, which asked Qt's looping word search.
    for keys in ("ctrl+Left", "ctrl+Right", "ctrl+shift+Left", "Right"):
        step(game, keys + " in the box", keys,
             lambda s: game.wait_for(lambda r: r[0] in ("object:text-caret-moved", "object:text-selection-changed")
                                     and r[2] == "Word being built", "the caret or the selection moves in the box",
                                     s))
    check(game.text_of("Word being built") == "pl", "the word and selection keys leave the word as it was")
    # The same requests from a client alone, every kind at every offset, as a reader may ask them.
    for name in ("Word being built", "TIME LEFT:", "Seconds left ", "Words of 2 letters"):
        nodes = game.find(lambda n, name=name: n.get_name().startswith(name))
        if not game.frozen and check(bool(nodes), "%s is on the bus" % name):
            game.ask_every_piece(nodes[0], name)
    step(game, "out of the box", "shift+Tab", lambda s: game.focused("Letter l", "Shift+Tab reaches a letter", s))
    step(game, "back into the box", "Tab", lambda s: game.focused("Word being built", "Tab reaches the box", s))
    step(game, "Where Am I", "KP_Enter", None)
    step(game, "Return in the box", "Return",
         lambda s: game.notified("Return does not send", "Return in the box is told", s))
    for letter in WORD[2:]:
        step(game, "type " + letter, letter, None)
    step(game, "to ENTER", "Tab", lambda s: game.focused("Enter the word", "Tab reaches ENTER", s))
    step(game, "ENTER", "space", lambda s: game.notified(WORD + ",", "the word's result is told", s))
    step(game, "ENTER with the box empty", "space",
         lambda s: game.notified("Nothing to send", "ENTER with the box empty is told", s))
    step(game, "to New Game", "Tab", lambda s: game.focused("New game", "Tab reaches New Game", s))
    step(game, "to the first letter", "Tab", lambda s: game.focused("Letter a", "Tab reaches the first letter", s))
    step(game, "a letter pressed", "space", lambda s: game.notified("a, the word so far", "the letter is told", s))

    # The time and a column's count when asked, by Orca's flat review of the window.
    asked = []
    for ask in range(2 if not game.frozen else 0):
        left = game.seconds_left()
        game.steps.append((time.time(), "flat review %d" % ask))
        # The window's top line (Orca's key and KP_Home), then the lines below it.
        for keys in ["KP_Up", "Insert+KP_Home"] + ["KP_Prior"] * 9:
            game.key(keys, "flat review %d" % ask, asks=1)
        asked.append((game.steps[-1][0], left, game.seconds_left()))
        game.key("KP_Subtract", "leave flat review")
        if ask == 0:
            # Two ticks of the clock: the second answer must be younger than the first.
            since = game.mark()
            game.wait_for(lambda r: r[0] == "object:property-change:accessible-name"
                          and r[2].startswith("Seconds left ") and int(r[2].split()[-1]) <= left - 3,
                          "the clock ticks on", since)

    # About from the Help menu with the keyboard, and Escape.
    step(game, "the menu bar", "alt", None)
    step(game, "the Help menu", "Right", None)
    step(game, "open it", "Down", None)
    step(game, "to About", "Up", None)
    step(game, "About", "Return", lambda s: game.activated("  About Zentrova", "About comes up", s))
    step(game, "Escape in About", "Escape", lambda s: game.activated("  Zentrova -", "Escape closes About", s))

    # The help's contents with Tab and Return.
    step(game, "help", "F1", lambda s: game.activated("Zentrova Help", "F1 brings the help up", s))
    pages = game.find(lambda n: n.get_name() == "Help page")
    if not game.frozen and check(bool(pages), "the help page is on the bus"):
        game.ask_every_piece(pages[0], "the help page", step=97)
    step(game, "to the first contents entry", "Tab",
         lambda s: game.focused("Starting a game: New Game", "Tab reaches the first entry", s))
    step(game, "follow it", "Return",
         lambda s: game.wait_for(lambda r: r[0] == "object:state-changed:focused" and r[3] == 1
                                 and r[1] == "heading", "Return follows the entry", s))
    step(game, "leave the help", "Escape", lambda s: game.activated("  Zentrova -", "Escape closes the help", s))

    if game.frozen:
        return finish(processes, orca, log, game)
    game.steps.append((time.time(), "Ctrl+Q"))
    subprocess.run(["xdotool", "key", "--delay", "50", "ctrl+q"], env=env, check=True, timeout=30)
    try:
        status = player.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, "Ctrl+Q ends the game")
    print("slowest answer after a key: %.3f s" % game.slowest)
    return finish(processes, orca, log, game, asked)


def orca_on_bus(game):
    desktop = game.Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "orca":
            return True
    return False


def step(game, what, keys, effect):
    since = game.mark()
    game.key(keys, what)
    if effect is not None:
        effect(since)


def read(path):
    try:
        with open(path, errors="replace") as file:
            return file.read()
    except OSError:
        return ""


# An utterance, then what Orca notes of its voice or its parts: 'text' {...} or 'text'[...].
LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (SPEECH OUTPUT|BRAILLE LINE): +'(.*)'(?: ?\{.*\}|\[.*\])?$")


def utterances(log):
    """What Orca spoke and brailled, each with its time of day in seconds."""
    said = []
    for line in read(log).splitlines():
        match = LINE.match(line)
        if match:
            hours, minutes, seconds, kind, text = match.groups()
            said.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds), kind, text))
    return said


def of_day(wall):
    local = time.localtime(wall)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + wall % 1


def finish(processes, orca, log, game, asked=()):
    # Orca writes its log in blocks: read it once Orca has ended.
    processes.stop(orca)
    said = utterances(log)
    speech = [text for _, kind, text in said if kind == "SPEECH OUTPUT"]
    braille = [text for _, kind, text in said if kind == "BRAILLE LINE"]

    def spoke(pattern):
        return any(re.search(pattern, text) for text in speech)

    def spoken_between(start, end):
        return [text for when, kind, text in said if kind == "SPEECH OUTPUT" and start <= when <= end]

    steps = [(of_day(wall), what) for wall, what in game.steps]

    def during(what):
        """What Orca spoke from the step `what` to the next one."""
        for i, (when, name) in enumerate(steps):
            if name == what:
                end = steps[i + 1][0] if i + 1 < len(steps) else float("inf")
                return spoken_between(when, end)
        return []

    check(spoke(r"New round\. Letters a, p, t, e, n, l\."), "Orca speaks the round's start")
    check(not any(re.fullmatch(r"notification\.? *", text) for text in speech),
          "Orca says no empty notification when the main window opens")
    empty_box = " ".join(during("into the empty box"))
    check("Word being built" in empty_box and "Empty" in empty_box,
          "Tab into the empty box: its name and that it is empty (%r)" % empty_box)
    back = " ".join(during("back into the box"))
    check("Word being built" in back and re.search(r"\bpl\b", back) is not None,
          "Tab into the box with a word reads it whole (%r)" % back)
    where = " ".join(during("Where Am I"))
    check(re.search(r"\bpl\b", where) is not None, "Where Am I reads the box whole (%r)" % where)
    word_nav = " ".join(during("ctrl+Left in the box"))
    check(re.search(r"\bpl\b", word_nav) is not None, "Ctrl+Left in the box reads the word (%r)" % word_nav)
    check(spoke(r"Return does not send the word"), "Orca says that Return in the box does not send the word")
    check(spoke(r"plane, 1000 points"), "Orca speaks the word's result")
    check(spoke(r"Nothing to send"), "Orca says that ENTER with the box empty sent nothing")
    check(spoke(r"a, the word so far: a"), "Orca speaks the letter pressed and the word so far")
    check(any("plane, 1000 points" in line for line in braille), "the result is on Orca's braille line")
    check(any("Nothing to send" in line for line in braille), "a later announcement is on the braille line too")

    fresh = []
    for ask, (end, before, after) in enumerate(asked):
        start = [when for when, name in steps if name == "flat review %d" % ask][0]
        review = " ".join(spoken_between(start, of_day(end) + 1))
        # The clock's number, not a count of letters or words.
        times = [int(n) for n in re.findall(r"(?<![\w,])(\d+)\b(?! letters| of | found| points)", review)]
        shown = [n for n in times if before is not None and after <= n <= before]
        check(bool(shown), "flat review %d reads the time left as it is (%s, the clock read %s to %s)"
              % (ask, times, before, after))
        check(re.search(r"Words of 5 letters, 1 of \d+ found", review) is not None,
              "flat review %d reads a column's count" % ask)
        fresh.append(shown[0] if shown else None)
    check(len(fresh) == 2 and None not in fresh and fresh[1] < fresh[0],
          "the time read the second time is younger than the first (%s)" % fresh)
    about = " ".join(during("About"))
    check("Zentrova 2.0" in about and "Home page" in about and "©" in about,
          "About reads its version, notice and home page (%r)" % about)
    check(any("Starting a game: New Game link" in text for text in during("to the first contents entry")),
          "a contents entry of the help is read as a link")
    check(any("Starting a game: New Game heading" in text for text in during("follow it")),
          "Return follows it and Orca reads where it led")

    print("\nWhat Orca spoke, the keys' echo left out:")
    for when, kind, text in said:
        if kind == "SPEECH OUTPUT" and not text.endswith(" ") or kind == "BRAILLE LINE" and text.endswith(" ") \
                and not text.startswith("Zentrova application"):
            print("  %s %-6s %s" % (time.strftime("%H:%M:%S", time.gmtime(when)), kind.split()[0].lower(), text))
    print("\n%d passed, %d failed" % (len(passed), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
