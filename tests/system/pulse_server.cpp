// The private PulseAudio server and the recorder of its null sink.
#include "pulse_server.h"

#include <fcntl.h>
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
constexpr std::chrono::seconds kStartLimit{10};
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

// Starts args[0] with its standard output going to `output` and its standard error to `errors`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& output, const std::filesystem::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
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

}  // namespace

PulseServer::PulseServer() : log_(folder_.path() / "server.log") {
    const auto runtime = folder_.path() / "runtime";
    std::filesystem::create_directories(runtime);
    const auto socketPath = runtime / "native";
    address_ = "unix:" + socketPath.string();
    const std::string rate = std::to_string(kRate);
    const auto env = Environment({
        {"HOME", folder_.path().string()},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"PULSE_RUNTIME_PATH", runtime.string()},
        {"PULSE_STATE_PATH", (folder_.path() / "state").string()},
        {"XDG_CONFIG_HOME", (folder_.path() / "config").string()},
        // No session bus and no display: nothing to register with, nothing to autolaunch.
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
        {"DISPLAY", ""},
        {"PULSE_SERVER", ""},
    });
    // The null sink never re-renders what it has mixed ahead, so its monitor records each
    // sample once, where it was played. -n: none of the user's or the system's configuration scripts, only the modules
    // named here.
    pid_ = Spawn({"pulseaudio", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1",
                  "--disallow-exit", "-n", "--realtime=no", "--high-priority=no", "--log-target=stderr",
                  "--load=module-null-sink sink_name=" + std::string(kSink) + " rate=" + rate +
                      " channels=1 format=s16le norewinds=1",
                  "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.string()},
                 env, log_, log_);
    if (pid_ < 0) {
        failure_ = "pulseaudio cannot be started (is the pulseaudio package installed?)";
        return;
    }
    for (const auto limit = Clock::now() + kStartLimit; Clock::now() < limit; std::this_thread::sleep_for(kPoll)) {
        if (Accepts(socketPath)) return;
        if (Exited(pid_)) {
            pid_ = -1;
            failure_ = "pulseaudio ended at start-up: " + ReadAll(log_);
            return;
        }
    }
    failure_ = "pulseaudio did not open its socket: " + ReadAll(log_);
}

PulseServer::~PulseServer() { Stop(pid_, SIGTERM); }

void PulseServer::useInThisProcess() const {
    const auto config = folder_.path() / "client.conf";
    std::ofstream(config) << "autospawn = no\n";
    setenv("PULSE_SERVER", address_.c_str(), 1);
    setenv("PULSE_CLIENTCONFIG", config.c_str(), 1);
    setenv("PULSE_COOKIE", (folder_.path() / "config" / "pulse" / "cookie").c_str(), 1);
}

SinkRecorder::SinkRecorder(const PulseServer& server) {
    const auto output = folder_.path() / "recorded.raw";
    const std::string monitor = std::string(PulseServer::kSink) + ".monitor";
    pid_ = Spawn({"parec", "--raw", "--device=" + monitor, "--format=s16le", "--channels=1",
                  "--rate=" + std::to_string(PulseServer::kRate), "--latency-msec=10"},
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
    // The sink's first stream waits a moment while the sink wakes up: a tenth of a second of
    // silence from pacat takes that wait, so the sounds under test play as on a running desktop.
    const auto silence = folder_.path() / "silence.raw";
    std::ofstream(silence, std::ios::binary) << std::string(PulseServer::kRate / 10 * 2, '\0');
    const pid_t warmUp = Spawn({"pacat", "--raw", "--format=s16le", "--channels=1",
                                "--rate=" + std::to_string(PulseServer::kRate), silence.string()},
                               Environment({{"PULSE_SERVER", server.address()}}), folder_.path() / "pacat.log",
                               folder_.path() / "pacat.log");
    int status = 0;
    if (warmUp > 0) waitpid(warmUp, &status, 0);
}

SinkRecorder::~SinkRecorder() { Stop(pid_, SIGINT); }

std::string SinkRecorder::stop() {
    Stop(pid_, SIGINT);
    pid_ = -1;
    return ReadAll(folder_.path() / "recorded.raw");
}

}  // namespace zentrova::testing
