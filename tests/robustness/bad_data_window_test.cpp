// Bad data through the real Main window: word files it cannot use, odd word
// files and seed lines it plays, broken sounds and missing pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "system/wave_playback.h"
#include "tests/robustness/bad_word_files.h"
#include "tests/robustness/unprivileged.h"
#include "tests/support/fixed_source.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "tests/support/window_fixture.h"
#include "tests/support/word_file_errors.h"
#include "windows/help/help_gateway.h"
#include "windows/main_window.h"
#include "windows/start_window.h"
#include "windows/widgets/picture_box.h"

// Outside any namespace, where the resource system declares its own functions.
void DropPictures() { Q_CLEANUP_RESOURCE(pictures); }
// Registers the pictures again, so that tests run later in the same process find them.
void RestorePictures() { Q_INIT_RESOURCE(pictures); }

namespace zentrova::testing {

// These overloads stand outside the unnamed namespace, beside the types they print, where
// GoogleTest finds them by argument-dependent lookup.
void PrintTo(const OddWordFiles& files, std::ostream* out) { *out << files.name; }
void PrintTo(const UnusableWordFiles& files, std::ostream* out) { *out << files.name; }

namespace {

// Frame2's widgets besides the slots: the five templates and the status line.
constexpr int kFrameFixedWidgets = 6;

// Counts direct children and leaves out anything nested deeper, so the result can be compared with
// the fixed widgets plus one label for each slot.
int FrameWidgets(const Main& window) {
    return static_cast<int>(Child(window, "Frame2")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
}

// A main window over a fixture folder; sounds are only recorded unless a test plays them.
class BadDataWindow : public ::testing::Test {
protected:
    // Builds the window without loading anything; the word files are needed by the time Load runs.
    // `random` is the one value given to the fixed source. Without `play`, each sound's path is
    // appended to `played` and nothing is heard.
    void openWindow(double random = 0.0, std::optional<WavePlayer> play = std::nullopt) {
        window = std::make_unique<Main>(
            folder.path(), play.value_or([this](const std::filesystem::path& wave) { played.push_back(wave); }),
            std::make_unique<FixedSource>(std::vector<double>{random}));
    }
    // Expects usable word files. The window is shown after Load has succeeded, and a failure
    // reports the error in words.
    void loadAndShow() {
        const auto error = window->Load();
        ASSERT_FALSE(error.has_value()) << Describe(error);
        window->show();
    }
    void click(const QString& name) const { QTest::mouseClick(Child<QAbstractButton>(*window, name), Qt::LeftButton); }
    // Starts a round without waiting: the click on Command1 sets the Timer2 delay going, and the
    // hand-made tick ends it at once.
    void newRound() const {
        click("Command1");
        Tick(*window, "Timer2");
    }
    QAbstractButton* letter(int i) const { return Child<QAbstractButton>(*window, QString("Command2(%1)").arg(i)); }

    // Builds `word` by pressing, for each of its characters, an enabled letter
    // button that shows it, then presses ENTER.
    void enterWithLetters(const std::string& word) const {
        // Takes the first enabled button with the right caption. Buttons already used are passed
        // over by the isEnabled check, so a word with a doubled letter needs two buttons showing
        // it.
        for (const char c : word) {
            QAbstractButton* free = nullptr;
            for (int i = 0; i < kLetterCount && !free; ++i) {
                if (letter(i)->isEnabled() && letter(i)->text() == Latin1(std::string(1, c))) free = letter(i);
            }
            // Leaves the helper before a null button is clicked. The byte is printed as a number,
            // since it may not be printable, and goes through unsigned char so that bytes from
            // 0x80 up do not come out negative.
            ASSERT_NE(free, nullptr) << "no letter button left for byte " << int(static_cast<unsigned char>(c));
            QTest::mouseClick(free, Qt::LeftButton);
        }
        // The text is compared before Command3 is pressed, because entering a word empties the
        // field.
        EXPECT_EQ(Child<QLineEdit>(*window, "Text1")->text(), Latin1(word));
        click("Command3");
    }

    // Declared before the window, and so destroyed after it: the folder and the list that the
    // recording player appends to both outlive the window using them.
    TempFolder folder;
    std::vector<std::filesystem::path> played;
    std::unique_ptr<Main> window;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class UnusableWordFilesInTheWindow : public BadDataWindow, public ::testing::WithParamInterface<UnusableWordFiles> {};

// The window's part of ending the game: the message, and no sound, no game and no window.
TEST_P(UnusableWordFilesInTheWindow, LoadNamesTheFileAndStartsNothing) {
    const UnusableWordFiles& unusable = GetParam();
    unusable.prepare(folder);
    openWindow();
    // Gives the error as text, so that a direct load and one through RunUnprivileged can be
    // compared in the same way.
    const auto load = [&] { return Describe(window->Load()); };
    // File permissions do not stop root from reading, so a case that depends on an unreadable file
    // loads through RunUnprivileged. An empty result means that this could not be done, and the
    // test is skipped.
    const auto described = unusable.unreadable ? RunUnprivileged(load) : load();
    if (!described) GTEST_SKIP() << "running as root, who reads every file, and the user nobody is not available";

    EXPECT_EQ(*described, Describe(WordFileError{folder.path() / unusable.file, unusable.problem}));
    EXPECT_EQ(window->game(), nullptr);
    EXPECT_FALSE(window->isVisible());
    // Its controls stay harmless should a click reach them.
    click("Command1");
    click("Command2(0)");
    click("Command3");
    // An inactive Timer2 shows that the click on Command1 did not set a round going.
    EXPECT_FALSE(Child<QTimer>(*window, "Timer2")->isActive());
    EXPECT_TRUE(played.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableWordFilesInTheWindow, ::testing::ValuesIn(UnusableWordFileCases()),
                         [](const auto& info) { return info.param.name; });

class OddWordFilesInTheWindow : public BadDataWindow, public ::testing::WithParamInterface<OddWordFiles> {};

TEST_P(OddWordFilesInTheWindow, PlayAWholeRound) {
    const OddWordFiles& odd = GetParam();
    folder.write("words", odd.words());
    folder.write("words2", odd.seeds());
    folder.write("accepted", "\r\n");
    // ForLine turns the wanted line and the number of lines into the random value that picks that
    // line. ButtonOrder below gets the same two numbers, so the expected captions belong to the
    // same draw.
    openWindow(FixedSource::ForLine(odd.pick, odd.seedCount));
    loadAndShow();
    newRound();

    const auto order = ButtonOrder(odd.pick, odd.seedCount);
    for (int button = 0; button < kLetterCount; ++button) {
        // The order holds positions counted from one, hence the subtraction. substr gives an empty
        // string at a position equal to the length but throws beyond it, so a case's seedLine
        // needs at least five characters for six buttons.
        const auto position = static_cast<std::size_t>(order[static_cast<std::size_t>(button)] - 1);
        EXPECT_EQ(letter(button)->text(), Latin1(odd.seedLine.substr(position, 1))) << "Command2(" << button << ")";
    }
    int slotCount = 0;
    // The first word of the first column that has any, kept for the entry below; it stays empty
    // when the letters give no words.
    std::optional<std::pair<WordColumn, std::string>> first;
    for (const WordColumn column : kWordColumns) {
        const auto& words = odd.found[column.index()];
        slotCount += static_cast<int>(words.size());
        for (int element = 1; element <= static_cast<int>(words.size()); ++element) {
            // Slots count from one while the word lists count from zero. The element after the
            // last must be null, which shows that the column has no surplus slot.
            ASSERT_NE(window->slotLabel(column, element), nullptr) << "column " << column.number;
            EXPECT_TRUE(window->slotLabel(column, element)->isVisible());
        }
        EXPECT_EQ(window->slotLabel(column, static_cast<int>(words.size()) + 1), nullptr);
        if (!first && !words.empty()) first.emplace(column, words.front());
    }
    // Catches leftover or doubled widgets that slotLabel would not return. With seven found words
    // the frame must hold 6 + 7 = 13.
    EXPECT_EQ(FrameWidgets(*window), kFrameFixedWidgets + slotCount);

    if (first) {
        enterWithLetters(first->second);
        EXPECT_EQ(window->slotLabel(first->first, 1)->text(), Latin1(first->second));
        // This is the first word of the round, so the score shown is exactly the points of its
        // column.
        EXPECT_EQ(Child<QLabel>(*window, "Label1")->text(), QString::number(first->first.points()));
    }
    // One tick stands for one second, so this runs the round to its end, when every found word
    // must be shown, entered or not.
    for (int tick = 0; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    for (const WordColumn column : kWordColumns) {
        const auto& words = odd.found[column.index()];
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(window->slotLabel(column, static_cast<int>(i) + 1)->text(), Latin1(words[i]));
        }
    }
    EXPECT_FALSE(Child(*window, "Command3")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, OddWordFilesInTheWindow, ::testing::ValuesIn(OddWordFileCases()),
                         [](const auto& info) { return info.param.name; });

struct SeedLine {
    const char* name;
    std::string line;
    // Button i shows the character at the i-th position of that order, or nothing if the line is
    // too short. For "cat", position 3 gives t, 1 gives c, 6, 5 and 4 give nothing, and 2 gives a.
    std::array<QString, kLetterCount> captions;  // the only seed line takes the order 3 1 6 5 4 2
};

void PrintTo(const SeedLine& seed, std::ostream* out) { *out << seed.name; }

class SeedLines : public MainWindowFixture, public ::testing::WithParamInterface<SeedLine> {};

// The round is filed as the core files it; the window must carry it through
// letters that are missing, blank or beyond the sixth.
TEST_P(SeedLines, GiveARoundThatPlaysToItsEnd) {
    // The last dictionary word is two blanks, which the letters of the OnlyBlanks case can spell.
    open({"at", "cat", "act", "  "}, {GetParam().line});
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
    QString pressed;
    for (int i = 0; i < kLetterCount; ++i) {
        auto* button = Child<QAbstractButton>(*window, QString("Command2(%1)").arg(i));
        EXPECT_EQ(button->text(), GetParam().captions[static_cast<std::size_t>(i)]) << "Command2(" << i << ")";
        // Every button is pressed, those without a caption too, and these must add nothing to the
        // entry. For "cat" the field ends up as "tca".
        QTest::mouseClick(button, Qt::LeftButton);
        pressed += button->text();
    }
    auto* entry = Child<QLineEdit>(*window, "Text1");
    EXPECT_EQ(entry->text(), pressed);
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    EXPECT_EQ(entry->text(), "");

    const Game& game = *window->game();
    // Enters one word, from the first column that has any, then stops. It is typed at the
    // keyboard, since all the letter buttons have already been pressed. A seed line that gives no
    // words skips this step.
    for (const WordColumn column : kWordColumns) {
        const auto& words = game.FoundWords(column);
        if (words.empty()) continue;
        QTest::keyClicks(entry, Latin1(words.front()));
        QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
        EXPECT_EQ(window->slotLabel(column, 1)->text(), Latin1(words.front()));
        EXPECT_GT(game.Score(), 0);
        break;
    }
    for (int tick = 0; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    for (const WordColumn column : kWordColumns) {
        const auto& words = game.FoundWords(column);
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(window->slotLabel(column, static_cast<int>(i) + 1)->text(), Latin1(words[i]));
        }
        // For a column without words this asks for slot 1, which must not exist.
        EXPECT_EQ(window->slotLabel(column, static_cast<int>(words.size()) + 1), nullptr);
    }
}

// "catapults" shows that letters past the sixth are ignored: positions 3 1 6 5 4 2 give t c u p a
// a, and the final l, t and s appear on no button.
INSTANTIATE_TEST_SUITE_P(Cases, SeedLines,
                         ::testing::Values(SeedLine{"ShorterThanSix", "cat", {"t", "c", "", "", "", "a"}},
                                           SeedLine{"LongerThanSix", "catapults", {"t", "c", "u", "p", "a", "a"}},
                                           SeedLine{"Empty", "", {"", "", "", "", "", ""}},
                                           SeedLine{"OnlyBlanks", "      ", {" ", " ", " ", " ", " ", " "}},
                                           SeedLine{"OneBlank", " ", {"", " ", "", "", "", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadDataWindow, ASeedFileLostBetweenRoundsStopsTheCountdownAndNamesTheFile) {
    folder.write("words", kGoodDictionary);
    const auto seedFile = folder.write("words2", kGoodSeeds);
    folder.write("accepted", "\r\n");
    openWindow();
    loadAndShow();
    newRound();
    // Makes sure that the countdown is running; otherwise finding it stopped at the end would
    // prove nothing.
    ASSERT_TRUE(Child<QTimer>(*window, "Timer1")->isActive());

    std::filesystem::remove(seedFile);
    // A folder now stands under the seed file's name, so the path still exists but cannot be read
    // as a file, and the message has to say so.
    std::filesystem::create_directory(seedFile);
    // Attached after the good round, so the count of one belongs to the failing round alone.
    QSignalSpy failed(window.get(), &Main::wordFileFailed);
    newRound();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().first().toString(),
              QString::fromStdString("The word file '" + seedFile.string() + "' is a folder, not a file."));
    EXPECT_FALSE(Child<QTimer>(*window, "Timer1")->isActive());
    EXPECT_FALSE(Child<QTimer>(*window, "Timer2")->isActive());
}

// Wave files that cannot be played, written over all three sounds of the game.
// A wave of 16-bit mono samples at 22050 Hz, its format tag as given; 1 is integer PCM.
std::string Wave(std::uint16_t tag, std::uint32_t frames) {
    // A frame is one 16-bit sample, hence two bytes each: 2205 frames make 4410 bytes, a tenth of
    // a second.
    return WaveBytes({.tag = tag}, std::string(2 * frames, '\x10'));
}

// No file and an empty file are different cases, so `bytes` is optional: nullopt writes nothing,
// while "" writes a file of zero bytes.
struct BrokenSound {
    const char* name;
    std::optional<std::string> bytes;  // none: there is no file
};

void PrintTo(const BrokenSound& sound, std::ostream* out) { *out << sound.name; }

class BrokenSounds : public BadDataWindow, public ::testing::WithParamInterface<BrokenSound> {
protected:
    // Played through SDL's disk driver, which writes what it plays to a file.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // setenv copies the string, so the temporary path may go away afterwards. Both variables
        // are removed in TearDown, as they would otherwise carry over to later tests in the
        // process.
        setenv("SDL_DISKAUDIOFILE", device().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_AUDIODRIVER");
    }
    // Lies in the test's own folder and is not created by the test, so its existence is a sign
    // that SDL opened the device.
    std::filesystem::path device() const { return folder.path() / "device.raw"; }
};

TEST_P(BrokenSounds, TheGameGoesOnSilently) {
    folder.write("words", kGoodDictionary);
    folder.write("words2", kGoodSeeds);
    folder.write("accepted", "\r\n");
    if (const auto& bytes = GetParam().bytes) {
        for (const char* sound : {"start.wav", "new.wav", "alphabets.wav"})
            folder.write(std::filesystem::path("audio") / sound, *bytes);
    }
    // Passes the real player in place of the recording one, so the broken files do reach the wave
    // code.
    openWindow(0.0, WavePlayer(Roll));
    loadAndShow();
    newRound();
    // The score and the countdown are checked after the sounds have been asked for, to show that a
    // failed sound interrupts neither.
    enterWithLetters("at");
    EXPECT_EQ(Child<QLabel>(*window, "Label1")->text(), "100");
    Tick(*window, "Timer1");
    EXPECT_EQ(Child<QLabel>(*window, "Label3")->text(), QString::number(kRoundSeconds - 1));
    EXPECT_FALSE(std::filesystem::exists(device())) << "a sound device was opened";
}

// The cuts assume a 44-byte header. HeaderCut stops at byte 30, inside it; DataCut keeps the
// header and 2205 of the 4410 data bytes, which is half of what the header promises.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSounds,
                         ::testing::Values(BrokenSound{"Missing", std::nullopt}, BrokenSound{"Empty", ""},
                                           BrokenSound{"HeaderCut", Wave(1, 2205).substr(0, 30)},
                                           BrokenSound{"DataCut", Wave(1, 2205).substr(0, 44 + 2205)},
                                           BrokenSound{"TextFile", "aback\r\nabaft\r\nabandon\r\n"},
                                           BrokenSound{"UnsupportedEncoding", Wave(0x4A5A, 2205)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pictures are compiled in; unregistering them is how they go missing.
class WithoutPictures : public BadDataWindow {
protected:
    // Runs before the test body builds its windows, so they look for their pictures when none are
    // registered.
    void SetUp() override { DropPictures(); }
    void TearDown() override { RestorePictures(); }
};

TEST_F(WithoutPictures, TheWindowsStillOpenAndTheGamePlays) {
    Start start;
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    EXPECT_FALSE(Child<PictureBox>(start, "Image1")->hasPicture());
    // grab paints the window into a pixmap, so this also exercises drawing with the picture
    // absent.
    EXPECT_FALSE(start.grab().isNull());

    folder.write("words", kGoodDictionary);
    folder.write("words2", kGoodSeeds);
    folder.write("accepted", "\r\n");
    openWindow();
    loadAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(Child<PictureBox>(*window, "Image2")->hasPicture());
    EXPECT_FALSE(window->grab().isNull());
    newRound();
    enterWithLetters("at");
    EXPECT_EQ(Child<QLabel>(*window, "Label1")->text(), "100");

    // The fixture has no help file either; what the viewer says of it is the help tests' part.
    auto* gateway = window->findChild<HelpGateway*>("CommonDialog1");
    QSignalSpy answered(gateway, &HelpGateway::viewerAnswered);
    // The actions are triggered directly, without opening a menu. Both run in one loop, so About1
    // has to return while its window stays open, or Contents would not be reached.
    for (const char* item : {"About1", "Contents"}) window->findChild<QAction*>(item)->trigger();
    QWidget* about = TopLevel("About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_FALSE(about->grab().isNull());
    EXPECT_TRUE(answered.wait(30000));
    EXPECT_FALSE(Child<PictureBox>(*TopLevel("About"), "Image1")->hasPicture());
}

}  // namespace
}  // namespace zentrova::testing
