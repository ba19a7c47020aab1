// Help pages that try to reach outside the help folder, or to hold the game, in the real
// help viewer of a process of its own: it must end in time and show only the folder's files.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/robustness/child_process.h"
#include "tests/support/temp_folder.h"

namespace zentrova::testing {
namespace {

using namespace std::chrono_literals;

// A help file may hold 256 KiB.
constexpr std::size_t kHelpFileRoom = 256 * 1024 - 64;

// The game's folder with its help folder, another folder to start from, and one outside both.
class HelpFixture {
public:
    // The help folder lies two levels below the root and the other two folders one level below it,
    // so "../../outside" leads from the help folder to the outside one.
    std::filesystem::path helpFolder() const { return root_.path() / "game" / "help"; }
    std::filesystem::path startFolder() const { return root_.path() / "elsewhere"; }
    std::filesystem::path outside() const { return root_.path() / "outside"; }

    HelpFixture() {
        for (const auto& folder : {helpFolder(), startFolder(), outside()}) std::filesystem::create_directories(folder);
    }
    // The stream is closed on return, so the whole file is there before the viewer is started.
    void write(const std::filesystem::path& file, const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // Every picture made here has the same opaque red, so the tests tell files apart by their
    // sizes. None of them is 1x1, the size the report gives where a picture is not shown.
    void picture(const std::filesystem::path& file, int width, int height) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0xC0, 0x20, 0x20));
        image.save(QString::fromStdString(file.string()), "PNG");
    }
    // Opening a pipe for reading waits until something opens it for writing, which nothing here
    // does: a viewer that simply opened it would hang until RunProgram's limit. A failed ASSERT
    // leaves only this method, and the caller goes on.
    void pipe(const std::filesystem::path& file) const { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file; }

private:
    TempFolder root_;
};

// One page with what must and must not be in the report of it. `prepare` may be empty; it runs
// before the page is written, and makes the files that the page names.
struct HostilePage {
    std::string name;
    std::string page;  // "{outside}" stands for the folder outside the game's
    std::function<void(const HelpFixture&)> prepare;
    std::vector<std::string> clicks;           // links clicked in this order, with "{outside}" as in the page
    std::vector<std::string> shown;            // lines of the viewer's report, each in order after the one before
    std::vector<std::string> neverShown = {};  // texts that appear nowhere in it
};

// GoogleTest finds this by the argument's type and names the row with it in its messages, in place
// of printing the object's bytes.
void PrintTo(const HostilePage& page, std::ostream* out) { *out << page.name; }

// Opens the tag as often as the file has room for and never closes it; the 1 in the loop's test
// keeps room for the final "x". With 262080 bytes of room, "<div>" goes in 52415 times, which
// makes 262076 bytes with the "x".
std::string Nested(const std::string& open) {
    std::string page;
    while (page.size() + open.size() + 1 <= kHelpFileRoom) page += open;
    return page + "x";
}

// Filled gets its count by whole division, so the text never passes the room: for "ab " it is
// 262016 / 3, or 87338 copies.
std::string Repeated(const std::string& part, std::size_t count) {
    std::string page;
    for (std::size_t i = 0; i < count; ++i) page += part;
    return page;
}

// As much text as the help file has room for, in a paragraph that its tags leave room for.
std::string Filled(const std::string& part) { return Repeated(part, (kHelpFileRoom - 64) / part.size()); }

std::string Placed(std::string text, const HelpFixture& fixture) {
    const std::string mark = "{outside}";
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), fixture.outside().string());
    }
    return text;
}

// The page and the clicks go through the same replacement, because the probe finds a link only by
// its exact text. The program runs in the start folder, not the help folder, so a relative name
// resolved against the working folder would find the wrong file or none.
ProgramRun ShowInTheViewer(const HelpFixture& fixture, const std::string& page,
                           const std::vector<std::string>& clicks) {
    const auto helpFile = fixture.helpFolder() / "Zentrova.html";
    fixture.write(helpFile, Placed(page, fixture));
    std::vector<std::string> arguments{helpFile.string()};
    for (const std::string& click : clicks) arguments.push_back(Placed(click, fixture));
    // Seconds of the 2-core machine at its busiest; a page that holds the game holds it for minutes.
    return RunProgram(ZENTROVA_HELP_PAGE_PROBE, arguments, {.workingFolder = fixture.startFolder(), .limit = 60s});
}

// `finished` is tested first, as the status of a program killed for its time says nothing about
// the page. A viewer ended by a signal fails WIFEXITED; the probe returns 0 only after its last
// click. The ASSERTs return from this function alone, so the caller still checks the output.
void ExpectEndedNormally(const ProgramRun& run) {
    ASSERT_TRUE(run.finished) << "the viewer did not end within its time; it showed:\n" << run.output;
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << "the viewer ended with status " << run.status << "; it showed:\n"
        << run.output;
}

class HostileHelpPages : public ::testing::TestWithParam<HostilePage> {};

TEST_P(HostileHelpPages, ShowOnlyTheHelpFoldersFilesAndEndInTime) {
    const HostilePage& row = GetParam();
    HelpFixture fixture;
    // A row given nullptr has an empty function here, and calling that would throw
    // std::bad_function_call.
    if (row.prepare) row.prepare(fixture);
    const ProgramRun run = ShowInTheViewer(fixture, row.page, row.clicks);
    ExpectEndedNormally(run);
    // Each search starts behind the match before it, so a line listed twice must appear twice. The
    // row of links to a file outside uses this: its text must be there after the click on
    // passwd.html and again after the last one.
    std::size_t from = 0;
    for (const std::string& line : row.shown) {
        // A plain search for a part of the output, not for a whole line: "pipe: 1x1" also matches
        // a picture line whose long path ends in "pipe".
        const std::size_t at = run.output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "no '" << line << "' after what came before it in:\n" << run.output;
        from = at + line.size();
    }
    // These are looked for in the whole output, from its first line. Only standard output is
    // collected, so a message on standard error does not count.
    for (const std::string& text : row.neverShown) {
        EXPECT_EQ(run.output.find(text), std::string::npos) << "'" << text << "' in:\n" << run.output;
    }
}

// The start of the text line when the viewer shows its notice in place of the page. Rows that
// expect a certain reason list it next, so it must come after these words.
const char* const kRefused = "text: Help is not available";

// In these rows a picture reported as 1x1 is one the viewer did not show. Where a refused link
// leaves the page as it was, the row expects the page's own text again after the click.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileHelpPages,
    ::testing::Values(
        HostilePage{"PictureOfDevZero",
                    "<p>Words</p><img src=\"file:///dev/zero\">",
                    nullptr,
                    {},
                    {"text: Words", "picture file:///dev/zero: 1x1"}},
        HostilePage{"LinkToDevZero",
                    "<p><a href=\"file:///dev/zero\">Zero</a></p>",
                    nullptr,
                    {"file:///dev/zero"},
                    {"click file:///dev/zero", "text: Zero"},
                    {"handed to the desktop"}},
        HostilePage{"PictureOfAPipe",
                    "<p>Pipes</p><img src=\"pipe.png\"><img src=\"file://{outside}/pipe\">",
                    [](const HelpFixture& f) {
                        // One pipe has a picture's name inside the help folder and the other lies
                        // outside it, so neither the place nor the ending of a name may be enough
                        // to have it opened.
                        f.pipe(f.helpFolder() / "pipe.png");
                        f.pipe(f.outside() / "pipe");
                    },
                    {},
                    {"text: Pipes", "picture pipe.png: 1x1", "pipe: 1x1"}},
        HostilePage{"LinkToAPipe",
                    "<p><a href=\"file://{outside}/pipe\">Out</a> <a href=\"pipe.html\">In</a></p>",
                    [](const HelpFixture& f) {
                        // The link to the inner pipe is clicked second. Its "click" line is
                        // printed only if the link is still in the document, so it also shows that
                        // the first click left the page in place.
                        f.pipe(f.helpFolder() / "pipe.html");
                        f.pipe(f.outside() / "pipe");
                    },
                    {"file://{outside}/pipe", "pipe.html"},
                    {"click pipe.html", kRefused},
                    {"handed to the desktop"}},
        HostilePage{"LinksToAFileOutside",
                    "<p>Links: <a href=\"file:///etc/passwd\">a</a> <a href=\"/etc/passwd\">b</a> "
                    "<a href=\"../../../../../../../../etc/passwd\">c</a> <a href=\"passwd.html\">d</a> "
                    "<a href=\"..%2f..%2f..%2f..%2f..%2f..%2f..%2fetc%2fpasswd\">e</a></p>",
                    [](const HelpFixture& f) {
                        // The link's name is inside the help folder but its target is not, so a
                        // check of the name alone would let it through. "root:" would appear in
                        // the report if the target's text were shown.
                        std::filesystem::create_symlink("/etc/passwd", f.helpFolder() / "passwd.html");
                    },
                    {"file:///etc/passwd", "/etc/passwd", "../../../../../../../../etc/passwd", "passwd.html",
                     "..%2f..%2f..%2f..%2f..%2f..%2f..%2fetc%2fpasswd"},
                    {"click passwd.html", "text: Links: a b c d e", "click ..%2f", "text: Links: a b c d e"},
                    {"root:", "handed to the desktop"}},
        HostilePage{
            "RelativePicturesAndLinksResolveInTheHelpFolder",
            "<p>Start</p><img src=\"pic.png\"><p><a href=\"page.html#end\">Next</a></p>",
            [](const HelpFixture& f) {
                // Both folders hold files of the same names with different contents: 5x4 shows
                // that a name was resolved in the help folder, 3x2 that it was resolved in the
                // working folder. The picture is expected twice, since the page reached by the
                // link must resolve it the same way.
                f.picture(f.helpFolder() / "pic.png", 5, 4);
                f.picture(f.startFolder() / "pic.png", 3, 2);
                f.write(f.helpFolder() / "page.html", "<p>The help folder's page</p><img src=\"pic.png\">");
                f.write(f.startFolder() / "page.html", "<p>The start folder's page</p>");
            },
            {"page.html#end"},
            {"picture pic.png: 5x4", "click page.html#end", "text: The help folder's page", "picture pic.png: 5x4"},
            {"3x2", "start folder"}},
        HostilePage{"PictureLargerThanAPictureMayBe",
                    "<img src=\"small.png\"><img src=\"large.png\">",
                    [](const HelpFixture& f) {
                        // The small picture shows that pictures work on this page at all, so the
                        // 1x1 of the large one comes from that file alone.
                        f.picture(f.helpFolder() / "small.png", 2, 2);
                        // A real picture, then 100 MB that its reader never reaches.
                        f.picture(f.helpFolder() / "large.png", 7, 7);
                        // Growing the file adds zero bytes behind the finished picture, which a
                        // reader could still decode as 7x7. That size in the report would mean
                        // that the file's length did not stop it.
                        std::filesystem::resize_file(f.helpFolder() / "large.png", 100'000'000);
                    },
                    {},
                    {"picture small.png: 2x2", "picture large.png: 1x1"},
                    {"7x7"}},
        HostilePage{
            "LinksOfOtherSchemesDoNothing",
            "<p>Other: <a href=\"javascript:alert(1)\">a</a> <a href=\"mailto:x@example.org\">b</a> "
            "<a href=\"ftp://example.org/x\">c</a> <a href=\"data:text/html,boo\">d</a> "
            "<a href=\"about:blank\">e</a></p>",
            nullptr,
            {"javascript:alert(1)", "mailto:x@example.org", "ftp://example.org/x", "data:text/html,boo", "about:blank"},
            {"click about:blank", "text: Other: a b c d e"},
            {"handed to the desktop"}},
        HostilePage{"WebLinksGoToTheDesktopsBrowser",
                    "<p><a href=\"https://example.org/help\">a</a> <a href=\"http://example.org/\">b</a> "
                    "<a href=\"#end\">c</a></p><p><a name=\"end\">End</a></p>",
                    nullptr,
                    {"https://example.org/help", "http://example.org/", "#end"},
                    {"handed to the desktop: https://example.org/help", "handed to the desktop: http://example.org/",
                     "click #end", "text: a b c End"}},
        HostilePage{"NestedDivisions", Nested("<div>"), nullptr, {}, {kRefused, "too complex"}},
        HostilePage{"NestedTables", Nested("<table><tr><td>"), nullptr, {}, {kRefused, "too complex"}},
        HostilePage{"NestedLists", Nested("<ul><li>"), nullptr, {}, {kRefused, "too complex"}},
        HostilePage{"NestedBold", Nested("<b>"), nullptr, {}, {kRefused, "too complex"}},
        // Each row of a table spans as many columns as its widest row: 3000 rows under one
        // cell of a thousand columns are three million cells.
        HostilePage{"CellsSpanningManyColumns",
                    "<table>" + Repeated("<tr><td colspan=1000>x</td></tr>", 3000) + "</table>",
                    nullptr,
                    {},
                    {kRefused, "too complex"}},
        // Sizes that make a page of text millions of pixels high, in a style of the page's own too.
        HostilePage{"TextOfAHugeSize",
                    "<p style=\"font-size:3000px\">" + Filled("words of a page ") + "</p>",
                    nullptr,
                    {},
                    {kRefused, "too large"}},
        HostilePage{"TextOfAHugeSizeInAStyleSheet",
                    "<style>p { font-size: 2000pt }</style><p>" + Filled("ab ") + "</p>",
                    nullptr,
                    {},
                    {kRefused, "too large"}},
        HostilePage{"LinesOfAHugeHeight",
                    "<p style=\"line-height:100000%\">" + Filled("words of a page ") + "</p>",
                    nullptr,
                    {},
                    {kRefused, "too large"}},
        HostilePage{"PicturesOfAHugeSize",
                    "<p>" + Repeated("<img src=\"pic.png\" width=30000 height=30000>", 500) + "</p>",
                    [](const HelpFixture& f) { f.picture(f.helpFolder() / "pic.png", 4, 4); },
                    {},
                    {kRefused, "too large"}}),
    [](const auto& info) { return info.param.name; });

// An SVG picture reads the pictures it names itself, past the viewer's own checks: where the
// kernel fences the viewer to the help folder, those inside it are shown and those outside are
// not; where it cannot, no SVG picture is shown at all.
TEST(HostileHelpPage, SvgPicturesShowOnlyTheHelpFoldersPictures) {
    HelpFixture fixture;
    fixture.picture(fixture.outside() / "photo.png", 40, 40);
    // Made here and not with the fixture's picture(), which fills with red: green inside and red
    // outside let the colour alone tell whose picture was drawn.
    QImage inside(40, 40, QImage::Format_RGB32);
    inside.fill(QColor(0x20, 0xC0, 0x20));
    inside.save(QString::fromStdString((fixture.helpFolder() / "inside.png").string()), "PNG");
    // The named picture covers the whole 40x40 of the SVG, so the middle pixel that the probe
    // reports, at 20,20, has that picture's colour.
    const auto svg = [](const std::string& href) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
               "height=\"40\"><image width=\"40\" height=\"40\" xlink:href=\"" +
               href + "\"/></svg>";
    };
    // Two ways out of the folder, by a full path and by a relative one, and then a full path that
    // stays inside it.
    fixture.write(fixture.helpFolder() / "outside.svg", svg((fixture.outside() / "photo.png").string()));
    fixture.write(fixture.helpFolder() / "relative.svg", svg("../../outside/photo.png"));
    fixture.write(fixture.helpFolder() / "inside.svg", svg((fixture.helpFolder() / "inside.png").string()));
    const ProgramRun run = ShowInTheViewer(
        fixture, "<p>Pictures</p><img src=\"outside.svg\"><img src=\"relative.svg\"><img src=\"inside.svg\">", {});
    ExpectEndedNormally(run);
    // Red may not appear whether or not the viewer is fenced; only what is expected of the inside
    // picture depends on the fence.
    EXPECT_EQ(run.output.find("#ffc02020"), std::string::npos) << "a picture from outside is shown:\n" << run.output;
    if (run.output.find("fenced: yes") != std::string::npos) {
        EXPECT_NE(run.output.find("picture inside.svg: 40x40 #ff20c020"), std::string::npos) << run.output;
    } else {
        EXPECT_NE(run.output.find("picture inside.svg: 1x1"), std::string::npos) << run.output;
    }
}

// A page's scripts, frames, style sheets and remote pictures are never fetched: nothing
// connects to a server that they all name.
TEST(HostileHelpPage, OpensNoNetworkConnection) {
    // Without blocking, accept returns at once when no connection waits, where it would otherwise
    // hold the test in the very case that is wanted. SOCK_CLOEXEC keeps the socket out of the
    // viewer program.
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 here, so the kernel picks a free one; getsockname then writes it into
    // `address`, from which the page's links are made.
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), length), 0);
    // From here the kernel completes connections by itself and queues them, so one made while the
    // viewer runs is still found after it has ended. The page names six addresses, fewer than the
    // 8 asked for as the queue's length.
    ASSERT_EQ(listen(server, 8), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string at = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    HelpFixture fixture;
    const ProgramRun run = ShowInTheViewer(
        fixture,
        "<html><head><link rel=\"stylesheet\" href=\"" + at + "/style.css\"><script src=\"" + at +
            "/script.js\"></script></head><body background=\"" + at + "/ground.png\"><p>Remote</p><img src=\"" + at +
            "/picture.png\"><iframe src=\"" + at + "/frame.html\"></iframe><table background=\"" + at +
            "/cell.png\"><tr><td>x</td></tr></table></body></html>",
        {});
    ExpectEndedNormally(run);
    // Shows that the page itself was displayed; had it been refused, the lack of connections would
    // prove nothing.
    EXPECT_NE(run.output.find("text: Remote"), std::string::npos) << run.output;
    // The viewer has been waited for by now, so a single look at the queue is enough. An empty
    // queue gives -1 with EAGAIN or EWOULDBLOCK, which tells it from a failure of the socket.
    const int connection = accept(server, nullptr, nullptr);
    EXPECT_LT(connection, 0) << "the viewer connected to " << at;
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    if (connection >= 0) close(connection);
    close(server);
}

}  // namespace
}  // namespace zentrova::testing
