// Wave files made in the tests.
#include "tests/support/wave_bytes.h"

namespace zentrova::testing {

// Builds a wave file in memory, a 44-byte header written field by field and then the samples. A
// claimed size changes both size fields but never the samples, so header and data can disagree.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string WaveBytes(const WaveFormat& format, const std::string& samples, std::optional<std::uint32_t> claimed) {
    const std::uint32_t dataSize = claimed.value_or(static_cast<std::uint32_t>(samples.size()));
    std::string out = "RIFF";
    // Counts what follows this field: 36 more header bytes plus the data, so 100 bytes give 136.
    PutLittleEndian(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, format.tag, 2);
    PutLittleEndian(out, format.channels, 2);
    PutLittleEndian(out, format.rate, 4);
    PutLittleEndian(out, format.rate * format.frameBytes(), 4);
    PutLittleEndian(out, format.frameBytes(), 2);
    PutLittleEndian(out, format.bits, 2);
    out += "data";
    PutLittleEndian(out, dataSize, 4);
    return out + samples;
}

}  // namespace zentrova::testing
