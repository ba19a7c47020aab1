"""A desktop of the test's own for a screen reader: X display, window manager, session bus,
accessibility bus, speech, and Orca, each process started in a session of its own and ended
by the test.
"""
import os
import shutil
import signal
import subprocess
import time


def read_line(fd, seconds=30):
    """The first line a process writes to `fd`, such as where it listens."""
    data = b""
    end = time.monotonic() + seconds
    while not data.endswith(b"\n"):
        if time.monotonic() > end:
            raise RuntimeError("no word of where it listens")
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError("ended before it said where it listens")
        data += chunk
    os.close(fd)
    return data.decode().strip()


def sessions_of_processes():
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":
            yield int(entry), int(fields[3])


class Processes:
    """Everything the test starts, each in a session of its own, ended in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, args, env, announce_fd=False, output=None):
        read_fd = write_fd = None
        if announce_fd:
            read_fd, write_fd = os.pipe()
            args = [a.replace("{fd}", str(write_fd)) for a in args]
        sink = output if output is not None else subprocess.DEVNULL
        process = subprocess.Popen(args, env=env, start_new_session=True,
                                   pass_fds=[write_fd] if write_fd is not None else [],
                                   stdout=sink, stderr=sink)
        self.started.append(process)
        if write_fd is not None:
            os.close(write_fd)
            return process, read_line(read_fd)
        return process, None

    def stop(self, process, seconds=10):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)
        # What a bus started for itself (the registry, dconf) is in the starter's session:
        # nothing of any session started here may be left.
        sessions = {p.pid for p in self.started}
        deadline = time.monotonic() + 10
        left = []
        while time.monotonic() < deadline:
            left = [pid for pid, sid in sessions_of_processes() if sid in sessions]
            if not left:
                return []
            time.sleep(0.1)
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        return left


def make_app_dir(game, work, seed):
    """The game with its shipped data and its help viewer, but a seed-word file of one seed, so
    that the round is known."""
    source = os.path.dirname(os.path.realpath(game))
    app = os.path.join(work, "app")
    os.mkdir(app)
    shutil.copy2(game, os.path.join(app, "zentrova"))
    # The help viewer, a program of its own that the game starts from its folder.
    shutil.copy2(os.path.join(source, "zentrova-help"), os.path.join(app, "zentrova-help"))
    for folder in ("audio", "help"):
        shutil.copytree(os.path.join(source, folder), os.path.join(app, folder))
    for name in ("words", "accepted"):
        shutil.copy2(os.path.join(source, name), os.path.join(app, name))
    with open(os.path.join(app, "words2"), "wb") as seeds:
        seeds.write(seed.encode() + b"\r\n")
    return os.path.join(app, "zentrova")


def wait_for_bus_name(env, name, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                               env=env, capture_output=True, text=True, timeout=10)
        if "boolean true" in reply.stdout:
            return
        time.sleep(0.1)
    raise RuntimeError(name + " did not come on the session bus")


def clean_environment(work):
    """The caller's environment without its display, buses and accessibility switches."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                        "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                        "NO_AT_BRIDGE", "XAUTHORITY", "SPEECHD_ADDRESS", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                        "XDG_CACHE_HOME", "XDG_STATE_HOME", "GSETTINGS_BACKEND")}
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, 0o700, exist_ok=True)
    env.update(XDG_RUNTIME_DIR=runtime, HOME=work)
    return env


def start_desktop(processes, env):
    """Xvfb, a session bus, openbox and the accessibility bus; `env` gets their addresses."""
    _, display = processes.start(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                 env, announce_fd=True)
    env["DISPLAY"] = ":" + display
    _, bus = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], env,
                             announce_fd=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus
    # A window manager, as on a desktop: it gives the keyboard to the window that comes up.
    processes.start(["openbox", "--sm-disable"], env)
    processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env)
    wait_for_bus_name(env, "org.a11y.Bus")


def turn_accessibility_on(env):
    """The one desktop setting a user turns on: toolkits then join the accessibility bus."""
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"], env=env,
                   check=True, timeout=30)


SPEECHD_CONF = """\
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "pulse"
LogLevel 1
Timeout 0
"""


def start_speech(processes, env, work):
    """speech-dispatcher with espeak-ng, its sound to a PulseAudio null sink of the test's own."""
    pulse = os.path.join(work, "pulse")
    os.makedirs(pulse, exist_ok=True)
    env["PULSE_RUNTIME_PATH"] = pulse
    env["PULSE_SERVER"] = "unix:" + os.path.join(pulse, "native")
    processes.start(["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm", "-n",
                     "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % os.path.join(pulse, "native"),
                     "--load=module-null-sink sink_name=nowhere", "--log-target=stderr"], env)
    deadline = time.monotonic() + 30
    while not os.path.exists(os.path.join(pulse, "native")):
        if time.monotonic() > deadline:
            raise RuntimeError("PulseAudio did not come up")
        time.sleep(0.05)
    config = os.path.join(work, ".config", "speech-dispatcher")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write(SPEECHD_CONF)
    shutil.copytree("/etc/speech-dispatcher/modules", os.path.join(config, "modules"), dirs_exist_ok=True)
    socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    processes.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                     "--communication-method", "unix_socket", "--socket-path", socket,
                     "--log-dir", os.path.join(work, "speechd-log")], env)
    deadline = time.monotonic() + 30
    while not os.path.exists(socket):
        if time.monotonic() > deadline:
            raise RuntimeError("speech-dispatcher did not come up")
        time.sleep(0.05)
