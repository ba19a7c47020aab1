// A game over fixture word files, with recording controls and a fixed random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "tests/support/fixed_source.h"
#include "tests/support/recording_controls.h"
#include "tests/support/temp_folder.h"

namespace zentrova::testing {

class GameFixture : public ::testing::Test {
protected:
    // Seeds one per line; `picks` are the seed lines the rounds will draw, in order.
    void start(const std::string& wordsText, const std::vector<std::string>& seeds,
               const std::vector<int>& picks = {1}) {
        std::vector<double> values;
        for (int pick : picks) values.push_back(FixedSource::ForLine(pick, static_cast<int>(seeds.size())));
        startDrawing(wordsText, seeds, values);
    }

    // The same, with the random source giving `values` as they are.
    void startDrawing(const std::string& wordsText, const std::vector<std::string>& seeds, std::vector<double> values) {
        std::string seedText;
        for (const auto& seed : seeds) seedText += seed + "\r\n";
        folder.write("words", wordsText);
        folder.write("words2", seedText);
        folder.write("accepted", "\r\n");
        source = std::make_unique<FixedSource>(std::move(values));
        auto files = LoadWordFiles(folder.path());
        ASSERT_TRUE(std::holds_alternative<WordFiles>(files));
        game = std::make_unique<Game>(folder.path(), std::get<WordFiles>(std::move(files)), controls, *source,
                                      [this](const std::filesystem::path& wave) {
                                          played.push_back(wave);
                                          if (soundsInLog) controls.note("Play " + wave.filename().string());
                                      });
    }

    std::vector<std::string> slotWords(WordColumn column) const {
        std::vector<std::string> words;
        for (const auto& [element, slot] : controls.slots[column.index()]) {
            if (element > 0) words.push_back(slot.caption);
        }
        return words;
    }

    TempFolder folder;
    RecordingControls controls;
    std::unique_ptr<FixedSource> source;
    std::unique_ptr<Game> game;
    std::vector<std::filesystem::path> played;
    bool soundsInLog = false;  // each sound also as a line "Play new.wav" of the controls' log
};

// Builds a dictionary text in which every word is present.
inline std::string Words(const std::vector<std::string>& words) {
    std::string text = "\r\n";
    for (const auto& word : words) text += word + "\r\n";
    return text;
}

}  // namespace zentrova::testing
