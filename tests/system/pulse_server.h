// A private PulseAudio server for tests and benchmarks: a null sink whose samples can be recorded.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace zentrova::testing {

// Starts `pulseaudio` in its own runtime folder, with one null sink of 16-bit mono
// samples at 44100 Hz, no system service, no autospawn and no D-Bus; stops it on destruction.
// It runs as root too, with explicit flags in place of the user's configuration.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Empty when the server runs; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // Points this process's PulseAudio clients (SDL's pulseaudio driver among them) at the server.
    void useInThisProcess() const;
    const std::string& address() const { return address_; }
    const std::filesystem::path& log() const { return log_; }

    static constexpr int kRate = 44100;
    static constexpr const char* kSink = "zentrova";

private:
    TempFolder folder_;
    std::string address_;
    std::filesystem::path log_;
    std::string failure_;
    pid_t pid_ = -1;
};

// Records what the server's null sink plays (its monitor), as 16-bit samples, with parec.
class SinkRecorder {
public:
    explicit SinkRecorder(const PulseServer& server);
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
