// A private sound server for tests and benchmarks, as a desktop runs it, with a null sink whose
// samples can be recorded: Debian's PulseAudio, or PipeWire with WirePlumber and pipewire-pulse.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace zentrova::testing {

// Puts the calling thread, and the threads it starts from then on, at the lowest real-time
// priority, ahead of every ordinary process: a busy machine then holds back neither the game's
// audio thread nor the caller of Roll, and what the sound tests time is the game's own. The
// servers and recorders such a thread starts run ahead too, once started. False where the
// system allows no real-time priority (neither root nor a real-time limit).
bool RunAheadOfTheMachine();

enum class ServerKind { kPulseAudio, kPipeWire };
std::string ServerName(ServerKind kind);
void PrintTo(ServerKind kind, std::ostream* out);

// PulseAudio's null sink as it comes re-renders what it has mixed ahead when a stream joins
// (a rewind), and its monitor then records the first milliseconds of the stream as silence
// that was never played. A recordable one never rewinds, so its monitor records each sample
// once, as it was played. PipeWire's null sink is the same either way. Debian's configures
// PulseAudio whole, as a desktop without a sound card runs it (default.pa: the null sink
// module-always-sink loads, suspended when idle, the stream and role modules among the rest).
enum class NullSink { kPlain, kRecordable, kAsDebianConfiguresIt };

// Starts the server in its own runtime folder, with one null sink that takes 16-bit mono samples
// at 44100 Hz unchanged as the default sink, no system service and no autospawn; stops it on destruction.
// PulseAudio runs with its installed daemon.conf and no D-Bus; PipeWire with its installed
// configuration and a D-Bus daemon of its own. Both run as root too.
class SoundServer {
public:
    SoundServer(ServerKind kind, NullSink sink);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Empty when the server runs; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // Points this process's PulseAudio clients (SDL's pulseaudio driver among them) at the server.
    void useInThisProcess() const;
    const std::string& address() const { return address_; }
    // The null sink's name.
    const std::string& sink() const { return sinkName_; }
    // PipeWire's graph runs at 48 kHz, so what its null sink plays has been resampled twice by
    // the time it is recorded; PulseAudio's sink runs at the sound's own rate.
    bool resamples() const { return kind_ == ServerKind::kPipeWire; }

    // Stops every process of the server (SIGSTOP), as a server stuck on a busy machine, and lets them go on.
    void pause();
    void resume();
    // Ends the server at once, as one that crashed; the destructor then has nothing to stop.
    void kill();

    static constexpr int kRate = 44100;
    static constexpr const char* kSink = "zentrova";

private:
    void startPulseAudio();
    void startPipeWire();
    // Starts a process of the server and waits until it accepts connections at `socket`.
    bool startAndWait(const std::vector<std::string>& args, const std::filesystem::path& socket);
    bool run(const std::vector<std::string>& args);  // a client to its end; whether it succeeded
    void signal(int number);

    ServerKind kind_;
    NullSink sink_;
    std::string sinkName_ = kSink;
    TempFolder folder_;
    std::filesystem::path runtime_;
    std::string address_;
    std::filesystem::path log_;
    std::vector<std::string> env_;
    std::string failure_;
    std::vector<pid_t> pids_;  // in the order they started
};

// Records what the server's null sink plays (its monitor), as 16-bit mono samples, with parec.
class SinkRecorder {
public:
    explicit SinkRecorder(const SoundServer& server);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Whether the recording stream has started delivering samples.
    bool started() const { return started_; }
    // Stops recording and returns every sample recorded.
    std::string stop();

private:
    TempFolder folder_;
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace zentrova::testing
