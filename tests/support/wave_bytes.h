// Wave files made in the tests: a RIFF header over given samples, the header's claims adjustable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zentrova::testing {

struct WaveFormat {
    std::uint16_t tag = 1;  // 1 is integer PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;

    std::uint32_t frameBytes() const { return channels * bits / 8u; }
};

// Appends the low `bytes` bytes of `value`, least significant first.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes);

// A RIFF wave file holding `samples`; its data chunk claims `claimed` bytes, by default their number.
std::string WaveBytes(const WaveFormat& format, const std::string& samples, std::optional<std::uint32_t> claimed = {});

}  // namespace zentrova::testing
