// Tests of wave playback, heard through SDL's disk driver, which writes the samples it plays to a file.
#include "system/wave_playback.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "tests/system/returns_within.h"

namespace zentrova {
namespace {

using Seconds = std::chrono::duration<double>;

using Format = testing::WaveFormat;
using testing::PutLittleEndian;
using testing::StderrDuring;
using testing::WaveBytes;

// A tone of the given format and length, a different pitch on each channel.
std::string Tone(const Format& format, Seconds length) {
    const auto frames = static_cast<std::uint32_t>(std::lround(length.count() * format.rate));
    std::string samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < format.channels; ++channel) {
            const double wave = std::sin(2 * std::numbers::pi * 440.0 * (channel + 1) * frame / format.rate);
            if (format.bits == 8) {
                samples += static_cast<char>(128 + std::lround(100 * wave));
            } else {
                PutLittleEndian(samples, static_cast<std::uint16_t>(std::lround(12000 * wave)), 2);
            }
        }
    }
    return samples;
}

// The samples as a device takes them: 8-bit ones as 16-bit, whose silence is zeros as for the rest.
std::string AsTheDeviceTakesThem(const Format& format, const std::string& samples) {
    if (format.bits != 8) return samples;
    std::string wide;
    for (const char sample : samples) {
        PutLittleEndian(wide, static_cast<std::uint16_t>((static_cast<unsigned char>(sample) - 128) * 256), 2);
    }
    return wide;
}

Seconds Length(const Format& format, const std::string& samples) {
    return Seconds(double(samples.size() / format.frameBytes()) / format.rate);
}

// A file whose header gives `format`, holding `frames` frames of plain bytes.
std::string WaveOf(const Format& format, std::uint32_t frames) {
    return WaveBytes(format, std::string(std::size_t{frames} * std::max(1u, format.frameBytes()), '\x10'));
}

constexpr Seconds kSoundLength{0.3};

// Roll may hold its caller this long beyond the sound; a Roll that waits 2 s too long fails.
constexpr Seconds kHoldMargin{1.0};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Holds(const std::string& output, const std::string& samples) {
    return std::search(output.begin(), output.end(), samples.begin(), samples.end()) != output.end();
}

// Every test plays into the disk driver's file in its own folder; variables are put back afterwards.
class WavePlayback : public ::testing::Test {
protected:
    WavePlayback() {
        setEnv("SDL_AUDIODRIVER", "disk");
        setEnv("SDL_DISKAUDIOFILE", output().string());
    }

    ~WavePlayback() override {
        // The next test starts SDL's audio afresh, with its own driver.
        StopAudio();
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    void setEnv(const std::string& name, const std::string& value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::filesystem::path output() const { return folder.path() / "device.raw"; }
    // What the disk driver wrote; it writes the last of it when its device closes.
    std::string played() const {
        StopAudio();
        return ReadFile(output());
    }

    // Plays `file` and tells what reached stderr meanwhile.
    std::string quietRoll(const std::filesystem::path& file) {
        return StderrDuring(folder.path() / "stderr.txt", [&] { Roll(file); });
    }

    testing::TempFolder folder;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct Sound {
    const char* name;
    Format format;
};

void PrintTo(const Sound& sound, std::ostream* out) { *out << sound.name; }

class WavePlaybackFormats : public WavePlayback, public ::testing::WithParamInterface<Sound> {};

TEST_P(WavePlaybackFormats, PlaysEverySampleAndReturnsWhenTheSoundHasEnded) {
    const Format& format = GetParam().format;
    const std::string samples = Tone(format, kSoundLength);
    const auto file = folder.write("sound.wav", WaveBytes(format, samples));

    Seconds elapsed{};
    const auto noise = StderrDuring(folder.path() / "stderr.txt", [&] {
        const auto start = std::chrono::steady_clock::now();
        Roll(file);
        elapsed = std::chrono::steady_clock::now() - start;
    });

    EXPECT_EQ(noise, "");
    EXPECT_GE(elapsed.count(), Length(format, samples).count());
    EXPECT_LT(elapsed.count(), (Length(format, samples) + kHoldMargin).count()) << "Roll held its caller too long";
    const std::string output = played();
    EXPECT_TRUE(Holds(output, AsTheDeviceTakesThem(format, samples)))
        << "the device took " << output.size() << " bytes for a sound of " << samples.size();
}

// The device must run in the file's own format: in another, it would take these bytes at another pace.
INSTANTIATE_TEST_SUITE_P(Wave, WavePlaybackFormats,
                         ::testing::Values(Sound{"Mono16Bit22050Hz", {1, 1, 22050, 16}},
                                           Sound{"Stereo16Bit44100Hz", {1, 2, 44100, 16}},
                                           Sound{"Mono8Bit11025Hz", {1, 1, 11025, 8}},
                                           Sound{"Mono16Bit4000Hz", {1, 1, 4000, 16}},
                                           Sound{"Surround16Bit48000Hz", {1, 6, 48000, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A chunk of `body` put into `wave` at byte `at`, padded to an even length as RIFF has it
// (unless `padded` is false), with the RIFF size set to match.
std::string WithChunk(std::string wave, std::size_t at, const std::string& id, const std::string& body,
                      bool padded = true) {
    std::string chunk = id;
    PutLittleEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk += body;
    if (padded && body.size() % 2 == 1) chunk += '\0';
    wave.insert(at, chunk);
    std::string riffSize;
    PutLittleEndian(riffSize, static_cast<std::uint32_t>(wave.size() - 8), 4);
    wave.replace(4, 4, riffSize);
    return wave;
}

constexpr std::size_t kAfterWave = 12;         // "RIFF", its size, "WAVE"
constexpr std::size_t kAfterFormat = 12 + 24;  // and the format chunk of 16 bytes

// A sound file laid out with chunks of other kinds around its samples.
struct Layout {
    const char* name;
    std::function<std::string(const std::string& wave)> arrange;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class WavePlaybackLayouts : public WavePlayback, public ::testing::WithParamInterface<Layout> {};

// Editors put chunks of their own (names, dates, cue points) around the samples; each is skipped
// with its pad byte, and the samples are played as they are. What follows the samples is not
// needed to play them, even where it is cut short.
TEST_P(WavePlaybackLayouts, PlaysTheSamplesAmongOtherChunks) {
    const std::string samples = Tone(Format{}, kSoundLength);
    const auto file = folder.write("sound.wav", GetParam().arrange(WaveBytes(Format{}, samples)));

    EXPECT_EQ(quietRoll(file), "");
    const std::string output = played();
    EXPECT_TRUE(Holds(output, samples)) << "the device took " << output.size() << " bytes for a sound of "
                                        << samples.size();
}

// A chunk of `body` put in at `at`.
Layout Chunk(const char* name, std::size_t at, const char* id, std::string body) {
    return {name, [=](const std::string& wave) { return WithChunk(wave, at, id, body); }};
}

INSTANTIATE_TEST_SUITE_P(Wave, WavePlaybackLayouts,
                         ::testing::Values(Chunk("OddChunkBeforeTheFormat", kAfterWave, "LIST", "INFOabc"),
                                           Chunk("OddChunkBeforeTheData", kAfterFormat, "LIST", "INFOabc"),
                                           Chunk("OneByteChunkBeforeTheData", kAfterFormat, "junk", "z"),
                                           Chunk("EvenChunkBeforeTheData", kAfterFormat, "fact", "abcd"),
                                           Chunk("EmptyChunkBeforeTheData", kAfterFormat, "junk", ""),
                                           Layout{"ChunkAfterTheDataCutShort",
                                                  [](const std::string& wave) {
                                                      std::string cut = "LIST";
                                                      PutLittleEndian(cut, 100, 4);
                                                      return wave + cut + "INFO";
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavePlayback, GivesUpOnADeviceThatStopsTakingSamples) {
    // Each buffer of the device now lasts 2.5 s, so the whole sound would need half a minute.
    setEnv("SDL_DISKAUDIODELAY", "2500");
    const std::string samples = Tone(Format{}, kSoundLength);
    const auto file = folder.write("sound.wav", WaveBytes(Format{}, samples));

    // The sound's length and half a second for the device, with room for a slow machine.
    EXPECT_TRUE(testing::SoundReturnsWithin(kSoundLength + Seconds(0.5) + kHoldMargin,
                                            [&] { EXPECT_EQ(quietRoll(file), ""); }));
    EXPECT_FALSE(Holds(played(), samples));
}

TEST_F(WavePlayback, HoldsForTheSoundsLengthOnADeviceThatTakesSamplesAtOnce) {
    // The dummy driver takes each buffer a little faster than it would play.
    setEnv("SDL_AUDIODRIVER", "dummy");
    const auto file = folder.write("sound.wav", WaveBytes(Format{}, Tone(Format{}, kSoundLength)));

    const auto start = std::chrono::steady_clock::now();
    Roll(file);
    const Seconds elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(elapsed.count(), kSoundLength.count());
    EXPECT_LT(elapsed.count(), (kSoundLength + kHoldMargin).count());
}

// The dummy driver opens one device at a time, so it takes the next sound only once the last
// one's device has closed: that must come as soon as the sound has been heard. At 5,000 Hz it takes
// each buffer of 12.8 ms in 12 ms, so the sound plays out ahead of the time it is heard.
TEST_F(WavePlayback, PlaysEachOfSoundsThatComeShortlyAfterTheLastOnADriverOfOneDevice) {
    setEnv("SDL_AUDIODRIVER", "dummy");
    const Format format{1, 1, 5000, 16};
    const std::string samples = Tone(format, Seconds(0.6));
    const auto file = folder.write("sound.wav", WaveBytes(format, samples));

    for (int sound = 1; sound <= 3; ++sound) {
        const auto start = std::chrono::steady_clock::now();
        Roll(file);
        const Seconds elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GE(elapsed.count(), Length(format, samples).count()) << "sound " << sound << " was skipped";
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

// The main window is drawn while its start sound plays: the sound on a thread of its own, the
// work on the caller's, and the caller goes on once the sound has ended.
TEST_F(WavePlayback, RollsWhileTheWorkRunsOnTheCallersThreadAndReturnsWhenBothHaveEnded) {
    const std::string samples = Tone(Format{}, kSoundLength);
    const auto file = folder.write("sound.wav", WaveBytes(Format{}, samples));
    const auto caller = std::this_thread::get_id();
    bool workOnTheCaller = false;
    bool soundDuringTheWork = false;

    const auto start = std::chrono::steady_clock::now();
    RollWhile(file, [&] {
        workOnTheCaller = std::this_thread::get_id() == caller;
        // The disk driver's file grows as the sound plays.
        for (const auto limit = start + kSoundLength; std::chrono::steady_clock::now() < limit;) {
            std::error_code error;
            if (std::filesystem::file_size(output(), error) > 0 && !error) {
                soundDuringTheWork = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const Seconds elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(workOnTheCaller);
    EXPECT_TRUE(soundDuringTheWork) << "the sound waited for the work";
    EXPECT_GE(elapsed.count(), kSoundLength.count()) << "returned before the sound had ended";
    EXPECT_LT(elapsed.count(), (kSoundLength + kHoldMargin).count());
    EXPECT_TRUE(Holds(played(), samples));
}

TEST_F(WavePlayback, PlaysWithoutWaitingAndASecondSoundFollowsTheFirst) {
    const std::string samples = Tone(Format{}, kSoundLength);
    const auto file = folder.write("sound.wav", WaveBytes(Format{}, samples));

    const auto start = std::chrono::steady_clock::now();
    PlayWithoutWaiting(file);
    PlayWithoutWaiting(file);
    const Seconds elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_LT(elapsed.count(), kSoundLength.count() / 2) << "the caller waited for the sound";
    EXPECT_TRUE(Holds(played(), samples + samples));
}

// A sound of another format needs a device of its own; where that device cannot open (here, its
// file), the sound is skipped, and the one that plays goes on to its end.
TEST_F(WavePlayback, ASoundThatCannotOpenLeavesTheOneThatPlaysWhole) {
    const std::string samples = Tone(Format{}, kSoundLength);
    const auto playing = folder.write("playing.wav", WaveBytes(Format{}, samples));
    const Format other{1, 2, 44100, 16};
    const auto refused = folder.write("refused.wav", WaveBytes(other, Tone(other, kSoundLength)));

    PlayWithoutWaiting(playing);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    setEnv("SDL_DISKAUDIOFILE", "/proc/zentrova/none");
    PlayWithoutWaiting(refused);
    std::this_thread::sleep_for(kSoundLength + std::chrono::milliseconds(200));
    EXPECT_TRUE(Holds(played(), samples));
}

TEST_F(WavePlayback, PlaysWithoutWaitingNothingThatRollSkips) {
    const auto file = folder.write("sound.wav", WaveOf({1, 1, 8, 16}, 24));
    mkfifo((folder.path() / "pipe.wav").c_str(), 0600);

    EXPECT_TRUE(testing::SoundReturnsWithin(kHoldMargin, [&] {
        PlayWithoutWaiting(file);
        PlayWithoutWaiting(folder.path() / "pipe.wav");
    }));
    StopAudio();
    EXPECT_FALSE(std::filesystem::exists(output())) << "the device was opened";
}

// The names of this process's threads.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    return names;
}

// Whether a thread of SDL's is still there, waiting up to a second for them to end.
bool SdlThreadsRemain() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        const auto names = ThreadNames();
        const bool remain = std::ranges::any_of(names, [](const auto& name) { return name.find("SDL") != name.npos; });
        if (!remain || std::chrono::steady_clock::now() >= limit) return remain;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// SDL's ALSA driver looks for new sound cards ten times a second for as long as its audio is
// up: where no device opens, as without a sound card, it is let go until the next sound. The
// caller goes on first, for the driver takes up to a tenth of a second to stop.
TEST_F(WavePlayback, LetsSdlsAudioGoWhereNoDeviceOpens) {
    setEnv("SDL_AUDIODRIVER", "alsa");
    setEnv("ALSA_CONFIG_PATH", "/proc/zentrova/none");
    const auto file = folder.write("sound.wav", WaveBytes(Format{}, Tone(Format{}, kSoundLength)));
    for (int sound = 0; sound < 2; ++sound) {
        EXPECT_EQ(quietRoll(file), "");
        EXPECT_FALSE(SdlThreadsRemain()) << "sound " << sound;
    }
}

// What stands at the sound's path: the file's bytes, or something else in its place.
enum class Place { kFile, kNothing, kNamedPipe, kFolder, kDevice, kHugeFile };

struct Unplayable {
    const char* name;
    std::string file;
    std::vector<std::pair<std::string, std::string>> env = {};
    Place place = Place::kFile;
};

std::vector<Unplayable> UnplayableCases() {
    const std::string tone = Tone(Format{}, kSoundLength);
    const std::string wave = WaveBytes(Format{}, tone);
    const std::string blocked = "/proc/zentrova/none";
    return {
        {"MissingFile", "", {}, Place::kNothing},
        {"EmptyFile", ""},
        {"HeaderCutInFormatChunk", wave.substr(0, 30)},
        {"HeaderCutBeforeData", wave.substr(0, 40)},
        {"DataCutInHalf", wave.substr(0, 44 + 6000)},
        {"TextFile", "aback\r\nabaft\r\nabandon\r\n"},
        {"UnknownEncoding", WaveBytes(Format{0x4A5A, 1, 22050, 16}, tone)},
        {"Mp3Encoding", WaveBytes(Format{0x0055, 1, 22050, 16}, tone)},
        {"NoSamples", WaveBytes(Format{}, "")},
        // 2621440 Hz asks for a device buffer of 65536 frames, one more than SDL can count.
        {"RateBeyondTheBufferCount", WaveOf({1, 1, 2621440, 16}, 26214)},
        {"RateOf384001Hz", WaveOf({1, 1, 384001, 16}, 38400)},
        // Three seconds at 1 Hz and at 8 Hz: a few frames, and device buffers that last seconds.
        {"RateOf1Hz", WaveOf({1, 1, 1, 16}, 3)},
        {"RateOf8Hz", WaveOf({1, 1, 8, 16}, 24)},
        {"RateOf3999Hz", WaveOf({1, 1, 3999, 16}, 1200)},
        {"NoChannels", WaveBytes(Format{1, 0, 22050, 16}, tone)},
        {"NineChannels", WaveOf({1, 9, 22050, 16}, 6615)},
        {"ChannelCount255", WaveOf({1, 255, 22050, 16}, 6615)},
        {"SampleSize12Bits", WaveOf({1, 1, 22050, 12}, 6615)},
        {"SampleSize64Bits", WaveOf({1, 1, 22050, 64}, 6615)},
        {"FloatSampleSize64Bits", WaveOf({3, 1, 22050, 64}, 6615)},
        // Ten seconds as the letter sound would hold the window ten seconds a letter.
        {"LongerThanTheLongestSound", WaveOf({1, 1, 4000, 8}, 40000)},
        {"NamedPipe", "", {}, Place::kNamedPipe},
        {"Folder", "", {}, Place::kFolder},
        {"Device", "", {}, Place::kDevice},
        // 3 GiB: the sound's header, then a hole that reads as zeros for as long as it is read.
        {"HugeFile", wave, {}, Place::kHugeFile},
        {"NoAudioDriver", wave, {{"SDL_AUDIODRIVER", "zentrova-none"}}},
        {"DeviceCannotOpen", wave, {{"SDL_DISKAUDIOFILE", blocked}}},
        {"AlsaWithoutDevice", wave, {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", blocked}}},
        {"DeviceWithoutOutput", wave, {{"SDL_AUDIODRIVER", "dummy"}}},
    };
}

void PrintTo(const Unplayable& sound, std::ostream* out) { *out << sound.name; }

class WavePlaybackWithoutSound : public WavePlayback, public ::testing::WithParamInterface<Unplayable> {
protected:
    std::filesystem::path place(const Unplayable& sound) {
        const auto file = folder.path() / "sound.wav";
        switch (sound.place) {
            case Place::kFile:
                return folder.write("sound.wav", sound.file);
            case Place::kNothing:
                return file;
            case Place::kNamedPipe:
                mkfifo(file.c_str(), 0600);
                return file;
            case Place::kFolder:
                std::filesystem::create_directory(file);
                return file;
            case Place::kDevice:
                std::filesystem::create_symlink("/dev/zero", file);
                return file;
            case Place::kHugeFile:
                folder.write("sound.wav", sound.file);
                std::filesystem::resize_file(file, std::uintmax_t{3} << 30);
                return file;
        }
        return file;
    }
};

TEST_P(WavePlaybackWithoutSound, ReturnsWithoutAWord) {
    const Unplayable& sound = GetParam();
    for (const auto& [name, value] : sound.env) setEnv(name, value);
    const auto file = place(sound);

    // A pipe's reader waits for a writer: one comes when the limit has passed.
    const auto writer = [&] { close(open(file.c_str(), O_WRONLY | O_NONBLOCK)); };
    EXPECT_TRUE(testing::SoundReturnsWithin(
        kHoldMargin, [&] { EXPECT_EQ(quietRoll(file), ""); }, writer))
        << "Roll held its caller";
    EXPECT_FALSE(std::filesystem::exists(output())) << "the device was opened";
}

INSTANTIATE_TEST_SUITE_P(Wave, WavePlaybackWithoutSound, ::testing::ValuesIn(UnplayableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
