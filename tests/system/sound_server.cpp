// The private sound servers and the recorder of their null sink.
#include "tests/system/sound_server.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

extern char** environ;

namespace zentrova::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kStartLimit{20};
constexpr std::chrono::milliseconds kPoll{10};

// This process's environment with `changes` applied; an empty value removes the variable.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) result.push_back(name + "=" + value);
    }
    return result;
}

// Starts args[0] with its standard output going to `output` and its standard error to `errors`,
// at the ordinary scheduling policy whatever the caller's: a server's start-up, the busiest part
// of its life, does not hold back the rest of the machine.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& output, const std::filesystem::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSCHEDULER);
    posix_spawnattr_setschedpolicy(&attributes, SCHED_OTHER);
    const sched_param ordinary{0};
    posix_spawnattr_setschedparam(&attributes, &ordinary);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid, int signal) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

bool Accepts(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lowest real-time priority, round robin: ahead of every ordinary thread, behind what the
// servers raise higher themselves (their graph threads).
bool RunAhead(pid_t thread) {
    const sched_param lowest{sched_get_priority_min(SCHED_RR)};
    return sched_setscheduler(thread, SCHED_RR, &lowest) == 0;
}

bool CallerRunsAhead() { return sched_getscheduler(0) == SCHED_RR; }

// Where the caller runs ahead, so does each thread of a started process that runs at an
// ordinary priority.
void RunAheadAllThreadsOf(pid_t pid) {
    if (!CallerRunsAhead()) return;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        const pid_t thread = std::stoi(task.path().filename().string());
        const int policy = sched_getscheduler(thread);
        if (policy == SCHED_OTHER || policy == SCHED_BATCH || policy == SCHED_IDLE) RunAhead(thread);
    }
}

}  // namespace

bool RunAheadOfTheMachine() { return RunAhead(0); }

std::string ServerName(ServerKind kind) { return kind == ServerKind::kPulseAudio ? "PulseAudio" : "PipeWire"; }

void PrintTo(ServerKind kind, std::ostream* out) { *out << ServerName(kind); }

SoundServer::SoundServer(ServerKind kind, NullSink sink)
    : kind_(kind), sink_(sink), runtime_(folder_.path() / "runtime"), log_(folder_.path() / "server.log") {
    std::filesystem::create_directories(runtime_);
    env_ = Environment({
        {"HOME", folder_.path().string()},
        {"XDG_RUNTIME_DIR", runtime_.string()},
        {"XDG_CONFIG_HOME", (folder_.path() / "config").string()},
        {"XDG_STATE_HOME", (folder_.path() / "state").string()},
        {"XDG_DATA_HOME", (folder_.path() / "data").string()},
        {"PULSE_RUNTIME_PATH", (runtime_ / "pulse").string()},
        {"PULSE_STATE_PATH", (folder_.path() / "state" / "pulse").string()},
        {"PIPEWIRE_RUNTIME_DIR", ""},
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
        {"DISPLAY", ""},
        {"WAYLAND_DISPLAY", ""},
        {"PULSE_SERVER", ""},
        {"PULSE_SINK", ""},
    });
    if (kind_ == ServerKind::kPulseAudio) {
        startPulseAudio();
    } else {
        startPipeWire();
    }
    if (failure_.empty()) {
        for (const pid_t pid : pids_) RunAheadAllThreadsOf(pid);
    }
}

void SoundServer::startPulseAudio() {
    if (sink_ == NullSink::kAsDebianConfiguresIt) {
        // default.pa as installed: its socket in the runtime folder, and without a card the
        // null sink of module-always-sink.
        const auto socketPath = runtime_ / "pulse" / "native";
        address_ = "unix:" + socketPath.string();
        sinkName_ = "auto_null";
        const bool started = startAndWait({"pulseaudio", "--daemonize=no", "--system=no", "--use-pid-file=no",
                                           "--exit-idle-time=-1", "--log-target=stderr"},
                                          socketPath);
        if (!started) {
            if (failure_.empty()) failure_ = "pulseaudio did not open its socket: " + ReadAll(log_);
            return;
        }
        // default.pa opens the socket before it loads the null sink.
        for (const auto limit = Clock::now() + kStartLimit; Clock::now() < limit; std::this_thread::sleep_for(kPoll)) {
            if (run({"sh", "-c", "pactl info | grep -qx \"Default Sink: " + sinkName_ + "\""})) return;
        }
        failure_ = "pulseaudio did not load its null sink: " + ReadAll(log_);
        return;
    }
    const auto socketPath = runtime_ / "native";
    address_ = "unix:" + socketPath.string();
    // -n: none of the configuration scripts, only the modules named here; daemon.conf is read
    // as installed. The sink runs in daemon.conf's sample format (16-bit stereo at 44100 Hz),
    // which takes 16-bit mono samples at 44100 Hz unchanged.
    const std::string rewinds = sink_ == NullSink::kRecordable ? " norewinds=1" : "";
    const bool started =
        startAndWait({"pulseaudio", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1", "-n",
                      "--log-target=stderr", "--load=module-null-sink sink_name=" + std::string(kSink) + rewinds,
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.string()},
                     socketPath);
    if (!started && failure_.empty()) failure_ = "pulseaudio did not open its socket: " + ReadAll(log_);
}

void SoundServer::startPipeWire() {
    const auto bus = runtime_ / "bus";
    const std::string busAddress = "unix:path=" + bus.string();
    for (auto& entry : env_) {
        if (entry.starts_with("DBUS_SESSION_BUS_ADDRESS=")) entry = "DBUS_SESSION_BUS_ADDRESS=" + busAddress;
    }
    const auto pulseSocket = runtime_ / "pulse" / "native";
    address_ = "unix:" + pulseSocket.string();
    const bool started =
        startAndWait({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + busAddress}, bus) &&
        startAndWait({"pipewire"}, runtime_ / "pipewire-0") && startAndWait({"wireplumber"}, {}) &&
        startAndWait({"pipewire-pulse"}, pulseSocket) &&
        run({"pactl", "load-module", "module-null-sink", "sink_name=" + std::string(kSink),
             "rate=" + std::to_string(kRate), "channels=1", "format=s16le"});
    if (!started) {
        if (failure_.empty()) failure_ = "PipeWire did not start: " + ReadAll(log_);
        return;
    }
    // The default sink is WirePlumber's to keep, once it has started its policy.
    for (const auto limit = Clock::now() + kStartLimit; Clock::now() < limit; std::this_thread::sleep_for(kPoll)) {
        if (run({"pactl", "set-default-sink", kSink}) &&
            run({"sh", "-c", "pactl info | grep -qx \"Default Sink: " + std::string(kSink) + "\""})) {
            return;
        }
    }
    failure_ = "PipeWire did not make the null sink its default: " + ReadAll(log_);
}

bool SoundServer::startAndWait(const std::vector<std::string>& args, const std::filesystem::path& socket) {
    const pid_t pid = Spawn(args, env_, log_, log_);
    if (pid < 0) {
        failure_ = args[0] + " cannot be started (is its package installed?)";
        return false;
    }
    pids_.push_back(pid);
    for (const auto limit = Clock::now() + kStartLimit; Clock::now() < limit; std::this_thread::sleep_for(kPoll)) {
        if (Exited(pid)) {
            pids_.pop_back();
            failure_ = args[0] + " ended at start-up: " + ReadAll(log_);
            return false;
        }
        if (socket.empty() || Accepts(socket)) return true;
    }
    return false;
}

bool SoundServer::run(const std::vector<std::string>& args) {
    auto env = env_;
    env.push_back("PULSE_SERVER=" + address_);
    const pid_t pid = Spawn(args, env, log_, log_);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SoundServer::signal(int number) {
    for (const pid_t pid : pids_) ::kill(pid, number);
}

void SoundServer::pause() { signal(SIGSTOP); }

void SoundServer::resume() { signal(SIGCONT); }

void SoundServer::kill() {
    for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) Stop(*pid, SIGKILL);
    pids_.clear();
}

SoundServer::~SoundServer() {
    resume();
    for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) Stop(*pid, SIGTERM);
}

void SoundServer::useInThisProcess() const {
    const auto config = folder_.path() / "client.conf";
    std::ofstream(config) << "autospawn = no\n";
    setenv("PULSE_SERVER", address_.c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", config.c_str(), 1);
    setenv("PULSE_COOKIE", (folder_.path() / "config" / "pulse" / "cookie").c_str(), 1);
    unsetenv("PULSE_SINK");
}

SinkRecorder::SinkRecorder(const SoundServer& server) {
    const auto output = folder_.path() / "recorded.raw";
    const std::string monitor = server.sink() + ".monitor";
    // Samples come over in pieces of 50 ms: longer than the game's streams ask for, so the
    // recording does not set the sink's pace, and short enough to have every sample soon.
    pid_ = Spawn({"parec", "--raw", "--device=" + monitor, "--format=s16le", "--channels=1",
                  "--rate=" + std::to_string(SoundServer::kRate), "--latency-msec=50"},
                 Environment({{"PULSE_SERVER", server.address()}}), output, folder_.path() / "parec.log");
    // The monitor delivers silence as soon as the stream runs.
    for (const auto limit = Clock::now() + kStartLimit; pid_ > 0 && Clock::now() < limit;
         std::this_thread::sleep_for(kPoll)) {
        std::error_code ec;
        if (std::filesystem::file_size(output, ec) > 0) {
            started_ = true;
            break;
        }
    }
    if (started_) RunAheadAllThreadsOf(pid_);
}

SinkRecorder::~SinkRecorder() { Stop(pid_, SIGINT); }

std::string SinkRecorder::stop() {
    Stop(pid_, SIGINT);
    pid_ = -1;
    return ReadAll(folder_.path() / "recorded.raw");
}

}  // namespace zentrova::testing
