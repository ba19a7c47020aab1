// How the desktop's mixer lists the game's sounds, read with pactl from real sound servers that
// the tests start themselves: PulseAudio as Debian configures it, and PipeWire with pipewire-pulse.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "system/wave_playback.h"
#include "tests/system/sound_server.h"

namespace zentrova {
namespace {

using testing::NullSink;
using testing::ServerKind;
using testing::SoundServer;

const std::filesystem::path kStartSound = std::filesystem::path(ZENTROVA_DATA_DIR) / "audio" / "start.wav";

// What a command wrote to its standard output.
std::string Output(const std::string& command) {
    const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
    return output;
}

// The properties of the streams that play into the server's sinks, as pactl lists them:
// `name = "value"` lines, the last stream's value for a name that comes more than once.
std::map<std::string, std::string> StreamProperties() {
    std::map<std::string, std::string> properties;
    const std::string list = Output("pactl list sink-inputs 2>/dev/null");
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find('\n', at), list.size());
        const std::string line = list.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = line.find(" = \"");
        if (equals == std::string::npos || !line.ends_with('"')) continue;
        const std::size_t name = line.find_first_not_of(" \t");
        const std::string key = line.substr(name, equals - name);
        if (key.find(' ') == std::string::npos) properties[key] = line.substr(equals + 4, line.size() - equals - 5);
    }
    return properties;
}

class ServerStream : public ::testing::TestWithParam<ServerKind> {
protected:
    ServerStream() : server_(GetParam(), NullSink::kPlain) {}
    void SetUp() override {
        ASSERT_EQ(server_.failure(), "");
        server_.useInThisProcess();
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    }
    void TearDown() override { StopAudio(); }

    SoundServer server_;
};

TEST_P(ServerStream, IsListedUnderTheGamesNameRoleAndIcon) {
    std::map<std::string, std::string> properties;
    // The start sound plays for two seconds: the stream is read while it plays.
    RollWhile(kStartSound, [&] {
        for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
             !properties.contains("media.role") && std::chrono::steady_clock::now() < limit;) {
            const auto listed = StreamProperties();
            if (!listed.empty()) properties = listed;
            if (!properties.contains("media.role")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    ASSERT_FALSE(properties.empty()) << "no stream was listed while the sound played";
    EXPECT_EQ(properties["application.name"], "Zentrova");
    EXPECT_EQ(properties["media.name"], "Zentrova");
    EXPECT_EQ(properties["media.role"], "game");
    EXPECT_EQ(properties["application.icon_name"], ZENTROVA_APP_ID);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerStream, ::testing::Values(ServerKind::kPulseAudio, ServerKind::kPipeWire),
                         [](const auto& info) { return testing::ServerName(info.param); });

}  // namespace
}  // namespace zentrova
