#!/usr/bin/python3
"""A round of Zentrova as a screen reader meets it, on a real AT-SPI bus.

Starts an X display, a D-Bus session bus and at-spi2-core's accessibility bus
of its own, turns the screen reader setting on as Orca does, runs the game and
plays a round with the keyboard alone, listening with libatspi. It checks what
a reader is sent (the round's start, each word's result, the last seconds and
the end), the tree it can walk (windows, the five columns of slots, the help
page), and that Tab into the entry box keeps the word. It prints what a reader
receives, and leaves no process behind.

The game runs under libfaketime, its clock at the real pace while the test
plays and forty times as fast while it only waits for the round to run out:
the countdown's 120 ticks all come, and what a reader is told of them is
checked as it comes, in seconds instead of two minutes.

usage: screen_reader_test.py GAME LIBFAKETIME
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_session  # noqa: E402

SEED = "planet"
WORD = "plane"  # in the shipped dictionary: 5 letters, 1000 points
NOT_A_WORD = "lpa"
# The countdown's 120 ticks and the reveal, with room for a loaded machine, and should the
# game's clock not run fast.
ROUND_SECONDS = 200
# How much faster than the real one the game's clock runs while the test waits for the round's end.
FAST_CLOCK = 40
# The whole test, within the test driver's timeout of 360 s.
OVERALL_SECONDS = 330

passed = []
failures = []
transcript = []
started = time.monotonic()


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    (passed if condition else failures).append(what)


stopped_by = []


def give_up(number, _frame):
    # Only noted here: raised in a libatspi callback, SystemExit would end Python at once,
    # before the processes are stopped. The waits raise it.
    stopped_by.append(number)


def go_on():
    if stopped_by:
        raise SystemExit("FAIL stopped by signal %d before the round was over" % stopped_by[0])


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="zentrova-reader-")
    processes = desktop_session.Processes()
    # Ended before the test's timeout, or asked to end: everything started is stopped all the same.
    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, give_up)
    signal.alarm(OVERALL_SECONDS)
    clock = GameClock(sys.argv[2], work)
    try:
        return play(sys.argv[1], clock, work, processes)
    finally:
        signal.alarm(0)
        left = processes.stop_all()
        clock.forget(processes.started)
        shutil.rmtree(work, ignore_errors=True)
        if left:
            print("FAIL processes left behind: %s" % left, flush=True)
            sys.exit(1)


class GameClock:
    """The game's clock through libfaketime, whose setting the test rewrites as it goes on."""

    def __init__(self, library, work):
        self.library = library
        self.setting = os.path.join(work, "faketime")
        self.set_speed(1)

    def environment(self):
        # Read again at each call for the time, so a new speed holds at once; XRESET lets the
        # clock go on from where it is at each change of speed instead of jumping.
        return dict(LD_PRELOAD=self.library, FAKETIME_TIMESTAMP_FILE=self.setting, FAKETIME_NO_CACHE="1",
                    FAKETIME_XRESET="1")

    @staticmethod
    def forget(processes):
        # What libfaketime shares with a process's children, left behind by one that was stopped.
        for process in processes:
            for name in ("faketime_shm_%d", "sem.faketime_sem_%d"):
                try:
                    os.remove(os.path.join("/dev/shm", name % process.pid))
                except FileNotFoundError:
                    pass

    def set_speed(self, factor):
        # Written whole under another name and renamed, so the game never reads half a setting.
        with open(self.setting + ".new", "w") as out:
            out.write("+0 x%d\n" % factor)
        os.replace(self.setting + ".new", self.setting)


def play(game, clock, work, processes):
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                        "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                        "NO_AT_BRIDGE", "XAUTHORITY")}
    # The settings that at-spi2-core keeps stay in memory, not in a dconf of this machine.
    env.update(XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="memory", HOME=work)
    _, display = processes.start(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                 env, announce_fd=True)
    env["DISPLAY"] = ":" + display
    _, bus = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], env, announce_fd=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus
    # A window manager, as on a desktop: it hands the keyboard back to Main when a window closes.
    processes.start(["openbox", "--sm-disable"], env)
    processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
    desktop_session.wait_for_bus_name(env, "org.a11y.Bus", 20)
    # What Orca does when it starts: applications then connect to the accessibility bus.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:ScreenReaderEnabled",
                    "variant:boolean:true"], env=env, check=True, stdout=subprocess.DEVNULL, timeout=10)

    os.environ.clear()
    os.environ.update(env)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
    reader = Reader(Atspi, GLib, clock)

    app_game = desktop_session.make_app_dir(game, work, SEED)
    game_env = dict(env, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="1", **clock.environment())
    game_process, _ = processes.start([app_game], game_env)
    return reader.play_round(game_process)


# Key symbols, as X names them.
RETURN, TAB, LEFT_TAB, SPACE, ESCAPE, F1, DOWN = 0xFF0D, 0xFF09, 0xFE20, 0x20, 0xFF1B, 0xFFBE, 0xFF54
CONTROL_MASK = 1 << 2


class Reader:
    """A listener on the accessibility bus, with the keys a child presses."""

    EVENTS = ["object:state-changed:showing", "object:state-changed:focused", "window:activate",
              "object:property-change:accessible-name", "object:property-change:accessible-description",
              "object:text-caret-moved", "object:announcement"]

    def __init__(self, Atspi, GLib, clock):
        self.Atspi, self.GLib, self.clock = Atspi, GLib, clock
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for event in self.EVENTS:
            self.listener.register(event)

    def on_event(self, event):
        try:
            source = event.source
            role, name = source.get_role_name(), source.get_name()
            app = source.get_application().get_name() if source.get_application() else ""
        except Exception:  # a source gone before it was read
            return
        if app != "Zentrova":
            return
        record = (event.type, role, name, event.detail1)
        self.events.append(record)
        said = self.presented(record)
        if said:
            line = "%6.1f s  %-44s %s" % (time.monotonic() - started, "%s (%s)" % (event.type, role), said)
            transcript.append(line)
            print("heard " + line, flush=True)

    @staticmethod
    def presented(record):
        """What a reader presents of an event: a notification coming up, a focus, a window."""
        kind, role, name, detail = record
        if kind == "object:state-changed:showing" and role == "notification" and detail == 1:
            return name
        if kind == "object:state-changed:focused" and detail == 1:
            return "%s %s" % (name, role)
        if kind == "window:activate":
            return "%s %s" % (name.strip(), role)
        if kind == "object:text-caret-moved" and name == "Help page":
            return "caret to %d: the line there is read" % detail
        return ""

    def pump(self, seconds):
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            go_on()
            time.sleep(0.01)

    def mark(self):
        """Where the events from now on begin, for a wait that must not take an earlier one."""
        return len(self.events)

    def wait_for(self, predicate, seconds, what, since=0):
        end = time.monotonic() + seconds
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

    def notified(self, start, seconds, what, since=0):
        return self.wait_for(lambda r: r[0] == "object:state-changed:showing" and r[1] == "notification"
                             and r[3] == 1 and r[2].startswith(start), seconds, what, since)

    def activated(self, title, seconds, what, since=0):
        return self.wait_for(lambda r: r[0] == "window:activate" and r[2].startswith(title), seconds, what, since)

    def key(self, symbol, pause=0.15):
        self.Atspi.generate_keyboard_event(symbol, None, self.Atspi.KeySynthType.SYM)
        self.pump(pause)

    def type(self, text):
        for letter in text:
            self.key(ord(letter))

    def control(self, symbol):
        self.Atspi.generate_keyboard_event(CONTROL_MASK, None, self.Atspi.KeySynthType.LOCKMODIFIERS)
        self.key(symbol)
        self.Atspi.generate_keyboard_event(CONTROL_MASK, None, self.Atspi.KeySynthType.UNLOCKMODIFIERS)
        self.pump(0.2)

    def apps(self):
        """The game's programs on the bus: the game, and the help viewer once it runs."""
        desktop = self.Atspi.get_desktop(0)
        found = []
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Zentrova":
                app.clear_cache()
                found.append(app)
        return found

    def app(self):
        found = self.apps()
        return found[0] if found else None

    def find(self, root, predicate):
        found = []

        def walk(node, depth):
            if node is None or depth > 12:
                return
            if predicate(node):
                found.append(node)
            for i in range(node.get_child_count()):
                walk(node.get_child_at_index(i), depth + 1)

        walk(root, 0)
        return found

    def line_at(self, node, offset):
        # Qt's bridge answers the older call only; the newer GetStringAtOffset it does not know.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            return self.Atspi.Text.get_text_at_offset(node, offset, self.Atspi.TextBoundaryType.LINE_START)

    def lines(self, node):
        """The text's lines, each asked for at the end of the one before, as a reader walks them."""
        count = self.Atspi.Text.get_character_count(node)
        lines, offset = [], 0
        while offset < count:
            line = self.line_at(node, offset)
            if line.start_offset > offset or line.end_offset <= offset:
                break  # a reader asking for the next line would not get it
            lines.append(line.content)
            offset = line.end_offset
        return lines

    def columns(self):
        app = self.app()
        frames = self.find(app, lambda n: n.get_role_name() == "panel" and n.get_name() == "Words to find")
        if len(frames) != 1:
            return []
        frame = frames[0]
        return [frame.get_child_at_index(i) for i in range(frame.get_child_count())
                if frame.get_child_at_index(i).get_role_name() == "list"]

    def focus_on(self, name, what, since):
        """Waits for the focus to come to the control `name` after `since`."""
        return self.wait_for(lambda r: r[0] == "object:state-changed:focused" and r[3] == 1 and r[2] == name,
                             10, what, since)

    def press(self, symbol, focus, what):
        """Presses a key and waits for the focus it moves."""
        since = self.mark()
        self.key(symbol)
        if self.focus_on(focus, what, since):
            check(True, what)

    def play_round(self, game):
        self.activated("Zentrova", 30, "the start-up window comes up as a window")
        since = self.mark()
        self.key(RETURN)  # START
        main = self.activated("  Zentrova -", 30, "after START the main window comes up", since)
        check(main is not None and main[1] == "frame", "the main window is a frame")
        self.wait_for(lambda r: r[0] == "object:state-changed:focused" and r[3] == 1 and r[2] == "Letter, empty",
                      10, "the first letter button has the focus")

        columns = self.columns()
        check([c.get_name() for c in columns] ==
              ["Words of %d letters, none this round" % n for n in range(2, 7)],
              "before a round the five columns are there, each with no words")

        self.press(LEFT_TAB, "New game", "Shift+Tab from the first letter reaches New Game")
        self.key(SPACE)
        start = self.notified("New round.", 15, "the round's start is told")
        if start:
            check(all(letter in start[2] for letter in SEED), "the round's start names its letters")
            check(" words to find." in start[2], "the round's start tells how many words there are")

        columns = self.columns()
        counts = [c.get_child_count() for c in columns]
        check(len(columns) == 5 and all(counts[3:]), "every column can be walked, with slots where there are words")
        check(all(c.get_name() == "Words of %d letters, 0 of %d found" % (n + 2, counts[n])
                  for n, c in enumerate(columns)), "each column tells how many words it holds, none found")
        five = columns[3] if len(columns) == 5 else None
        items = [five.get_child_at_index(i) for i in range(five.get_child_count())] if five else []
        check(items and all(i.get_role_name() == "list item" and i.get_name() == "Word of 5 letters, not found yet"
                            for i in items), "a slot is an item of its column, blank until found")

        # A word typed on the keyboard, then ENTER from the keyboard.
        self.type(WORD)
        self.press(TAB, "Enter the word", "Tab from the entry box reaches ENTER")
        self.key(SPACE)
        self.notified(WORD + ", 1000 points", 10, "a word of the round is told with its points")
        columns = self.columns()
        if len(columns) == 5:
            check(columns[3].get_name() == "Words of 5 letters, 1 of %d found" % counts[3],
                  "the column of the word found counts it")
            names = [columns[3].get_child_at_index(i).get_name() for i in range(columns[3].get_child_count())]
            check("Word of 5 letters: " + WORD in names, "the slot found reads its word")

        # The Tab trap: Tab out of the entry box and back keeps the word being built.
        self.type(NOT_A_WORD[:2])
        self.press(LEFT_TAB, "Letter l", "Shift+Tab from the entry box reaches the last letter")
        self.press(TAB, "Word being built", "Tab from the last letter reaches the entry box")
        entry = self.find(self.app(), lambda n: n.get_role_name() == "text" and n.get_name() == "Word being built")
        if entry:
            Text = self.Atspi.Text
            check(Text.get_text(entry[0], 0, -1) == NOT_A_WORD[:2] and Text.get_caret_offset(entry[0]) == 2 and
                  Text.get_n_selections(entry[0]) == 0,
                  "Tab back into the entry box keeps the word, the cursor at its end")
        else:
            check(False, "the entry box is in the tree")
        self.type(NOT_A_WORD[2:])
        self.press(TAB, "Enter the word", "Tab reaches ENTER again")
        self.key(SPACE)
        self.notified(NOT_A_WORD + ", not found", 10, "a word not in the round is told as not found")

        # The help viewer: a window, with its page focused and read as text.
        since = self.mark()
        self.key(F1)
        help_window = self.activated("Zentrova Help", 10, "F1 brings the help viewer up as a window", since)
        check(help_window is not None and help_window[1] == "frame", "the help viewer is a frame, not a filler")
        if self.focus_on("Help page", "the help page has the focus, by its name", since):
            check(True, "the help page has the focus, by its name")
        page = [node for app in self.apps() for node in self.find(app, lambda n: n.get_name() == "Help page")]
        if page:
            Text = self.Atspi.Text
            body = Text.get_text(page[0], 0, -1)
            check("ENTER" in body, "the help page's text is there to read")
            check(page[0].get_role_name() == "document frame", "the help page is a document, not a label")
            lines = self.lines(page[0])
            # More lines than paragraphs: a paragraph is read as the page wraps it.
            check("".join(lines) == body and len(lines) > body.count("\n"),
                  "the help page reads line by line from its start to its end, as it is shown")
            since = self.mark()
            self.key(DOWN)
            moved = self.wait_for(lambda r: r[0] == "object:text-caret-moved" and r[2] == "Help page" and r[3] > 0,
                                  10, "Down moves the help page's caret", since)
            if moved:
                check(len(lines) > 1 and self.line_at(page[0], moved[3]).content == lines[1],
                      "Down moves the help page's caret to its second line, which a reader reads")
        else:
            check(False, "the help page is in the tree")
        since = self.mark()
        self.key(ESCAPE)
        self.activated("  Zentrova -", 10, "Esc closes the help viewer and the main window comes back", since)

        # About, from the Help menu as a reader's action on the menu item.
        about_items = self.find(self.app(), lambda n: n.get_role_name() == "menu item" and n.get_name() == "About")
        if about_items:
            since = self.mark()
            self.Atspi.Action.do_action(about_items[0], 0)
            about = self.activated("  About Zentrova 2.0", 10, "About comes up as a window with its title", since)
            check(about is not None and about[1] == "frame", "About is a frame, not a filler")
            if self.focus_on("Close", "About's Close button has the focus", since):
                check(True, "About's Close button has the focus")
            since = self.mark()
            self.key(RETURN)
            self.activated("  Zentrova -", 10, "Close on About brings the main window back", since)
        else:
            check(False, "the Help menu's About item is in the tree")

        # Nothing more to press until the round ends: its seconds may pass faster.
        self.clock.set_speed(FAST_CLOCK)
        self.notified("10 seconds left", ROUND_SECONDS, "the last ten seconds are told")
        end = self.notified("Time is up.", 20, "the round's end is told")
        self.clock.set_speed(1)
        if end:
            check("Your score: 1000." in end[2], "the round's end tells the score")
        columns = self.columns()
        # The one word found (in the column of five letters), and every other shown for the child.
        def after_reveal(n):
            found = 1 if n == 3 else 0
            summary = "Words of %d letters, %d of %d found" % (n + 2, found, counts[n])
            return summary + (", %d shown at the end" % (counts[n] - found) if counts[n] > found else "")
        check(len(columns) == 5 and all(c.get_name() == after_reveal(n) for n, c in enumerate(columns)),
              "after the reveal every column tells the words found from those shown at the end")

        self.control(ord("q"))
        try:
            status = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "Ctrl+Q ends the game")

        print("\nWhat a reader received:")
        for line in transcript:
            print("  " + line)
        print("\n%d passed, %d failed" % (len(passed), len(failures)))
        return 1 if failures else 0



if __name__ == "__main__":
    sys.exit(main())
