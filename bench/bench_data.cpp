// The benchmarks' word files and seed order.
#include "bench/bench_data.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

namespace zentrova::bench {

// Supplies benchmarks with repeatable input: shipped files read from the source tree, a dictionary
// padded to a chosen size, and a fixed walk over seed lines. PlayFolder joins the first two,
// writing into the caller's temporary folder, which must outlive the returned path's use.
std::filesystem::path ShippedDataFolder() { return ZENTROVA_DATA_DIR; }

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::filesystem::path ShippedSound(const std::string& name) { return ShippedDataFolder() / "audio" / name; }

double SoundSeconds(const std::filesystem::path& file) {
    // Two bytes a sample: a file of 88244 bytes lasts one second.
    return double(std::filesystem::file_size(file) - 44) / 2 / 44100;
}

std::string LargeDictionary(int lines) {
    std::string text = ReadFile(ShippedDataFolder() / "words");
    int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // The fixed seed makes repeated runs pad with the same words.
    std::mt19937 random(7);
    // A shipped file that already has enough lines is returned whole, not cut.
    for (; count < lines; ++count) {
        const int length = std::uniform_int_distribution<int>(2, 8)(random);
        for (int c = 0; c < length; ++c) text += static_cast<char>('a' + random() % 26);
        text += "\r\n";
    }
    return text;
}

std::filesystem::path PlayFolder(testing::TempFolder& folder, int lines) {
    if (lines == 0) return ShippedDataFolder();
    folder.write("words", LargeDictionary(lines));
    folder.write("words2", ReadFile(ShippedDataFolder() / "words2"));
    folder.write("accepted", ReadFile(ShippedDataFolder() / "accepted"));
    return folder.path();
}

// The count must be at least 1, because next() reads an entry and divides by the size.
SeedWalk::SeedWalk(std::int32_t count) : lines_(static_cast<std::size_t>(count)) {
    std::iota(lines_.begin(), lines_.end(), 1);
    std::shuffle(lines_.begin(), lines_.end(), std::mt19937(20261218));
}

double SeedWalk::next() {
    const std::int32_t line = lines_[next_];
    next_ = (next_ + 1) % lines_.size();
    return (line - 0.5) / static_cast<double>(lines_.size());
}

}  // namespace zentrova::bench
