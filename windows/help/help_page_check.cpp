// A tolerant scan of a help page's tags, the way a browser's parser opens and closes elements.
#include "windows/help/help_page_check.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace zentrova {
namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold anything, so never stay open.
bool IsVoid(std::string_view name) {
    return IsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                          "track", "wbr"});
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The columns a cell spans, from its tag's attributes; 1 where they name none.
std::int64_t ColumnsSpanned(std::string_view attributes) {
    std::string lower(attributes);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find("colspan");
    if (at == std::string::npos) return 1;
    std::size_t from = at + 7;
    while (from < lower.size() &&
           (IsBlank(lower[from]) || lower[from] == '=' || lower[from] == '"' || lower[from] == '\'')) {
        ++from;
    }
    std::int64_t columns = 1;
    std::from_chars(lower.data() + from, lower.data() + lower.size(), columns);
    // Beyond any table a page may hold, and far from overflowing the weight it adds to.
    return std::clamp<std::int64_t>(columns, 1, std::int64_t{1} << 20);
}

class Scanner {
public:
    explicit Scanner(std::string_view html) : html_(html) {}

    HelpPageWork scan() {
        while (at_ < html_.size()) {
            if (html_[at_] == '<' && tag()) continue;
            ++at_;
        }
        // Tables left open are laid out all the same.
        while (!open_.empty()) pop();
        return work_;
    }

private:
    struct Open {
        std::string name;
        std::int64_t items = 0;  // of a list
        std::int64_t rows = 0;   // of a table, with the columns of its widest row
        std::int64_t columns = 0;
        std::int64_t widest = 0;
    };

    // Reads the tag at `at_`; false where the '<' begins no tag and is text.
    bool tag() {
        const std::string_view rest = html_.substr(at_);
        if (rest.starts_with("<!--")) return skipPast("-->", 4);
        if (rest.starts_with("<!") || rest.starts_with("<?")) return skipPast(">", 2);
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameBegin = closing ? 2 : 1;
        // A tag's name begins with a letter: "a <3" is text.
        if (nameBegin >= rest.size() || !std::isalpha(static_cast<unsigned char>(rest[nameBegin]))) return false;
        std::size_t nameEnd = nameBegin;
        while (nameEnd < rest.size() && std::isalnum(static_cast<unsigned char>(rest[nameEnd]))) ++nameEnd;
        std::string name(rest.substr(nameBegin, nameEnd - nameBegin));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

        // The attributes, up to the '>' outside quotes.
        std::size_t end = nameEnd;
        char quote = 0;
        while (end < rest.size() && (quote || rest[end] != '>')) {
            if (quote && rest[end] == quote) {
                quote = 0;
            } else if (!quote && (rest[end] == '"' || rest[end] == '\'')) {
                quote = rest[end];
            }
            ++end;
        }
        const bool selfClosing = end < rest.size() && end > nameEnd && rest[end - 1] == '/';
        at_ += std::min(end + 1, rest.size());

        if (closing) {
            close(name);
        } else {
            begin(name, selfClosing, rest.substr(nameEnd, end - nameEnd));
        }
        return true;
    }

    bool skipPast(std::string_view end, std::size_t from) {
        const std::size_t found = html_.find(end, at_ + from);
        at_ = found == std::string_view::npos ? html_.size() : found + end.size();
        return true;
    }

    void begin(const std::string& name, bool selfClosing, std::string_view attributes) {
        if (name == "img") ++work_.pictures;
        // Elements whose end tag may be left out end where the next one like them begins.
        if (name == "li" || name == "p" || name == "dt" || name == "dd" || name == "option") {
            if (!open_.empty() && open_.back().name == name) pop();
        } else if (name == "td" || name == "th") {
            if (!open_.empty() && IsOneOf(open_.back().name, {"td", "th"})) pop();
        } else if (name == "tr") {
            if (!open_.empty() && IsOneOf(open_.back().name, {"td", "th"})) pop();
            if (!open_.empty() && open_.back().name == "tr") pop();
        }
        if (name == "li") countItem();
        if (name == "tr") beginRow();
        if (name == "td" || name == "th") countCell(ColumnsSpanned(attributes));
        if (IsVoid(name) || selfClosing) return;

        // The text of a script or a style is no part of the page's layout.
        if (name == "script" || name == "style") {
            skipToEndTag(name);
            return;
        }
        if (name == "table") ++tables_;
        open_.push_back({name});
        work_.deepestNesting = std::max(work_.deepestNesting, static_cast<int>(open_.size()));
    }

    void countItem() {
        // Item n of a list adds 2n - 1, so a list of n items adds n squared in all.
        auto list = std::find_if(open_.rbegin(), open_.rend(), [](const Open& e) {
            return IsOneOf(e.name, {"ul", "ol"});
        });
        std::int64_t& items = list == open_.rend() ? looseItems_ : list->items;
        work_.listItems += 2 * items + 1;
        ++items;
    }

    Open* innermostTable() {
        auto table = std::find_if(open_.rbegin(), open_.rend(), [](const Open& e) { return e.name == "table"; });
        return table == open_.rend() ? nullptr : &*table;
    }

    void beginRow() {
        if (Open* table = innermostTable()) {
            ++table->rows;
            table->columns = 0;
        }
    }

    void countCell(std::int64_t columns) {
        Open* table = innermostTable();
        if (!table) return;
        table->rows = std::max<std::int64_t>(table->rows, 1);
        table->columns += columns;
        table->widest = std::max(table->widest, table->columns);
    }

    void close(const std::string& name) {
        const auto match = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& e) { return e.name == name; });
        if (match == open_.rend()) return;
        const auto remaining = open_.rend() - match - 1;
        while (static_cast<std::ptrdiff_t>(open_.size()) > remaining) pop();
    }

    void pop() {
        if (open_.back().name == "table") {
            // Every row has as many cells as the widest one: a cell of the outermost table
            // is laid out once, of the next one in twice...
            const std::int64_t cells = std::min(open_.back().rows * open_.back().widest, std::int64_t{1} << 40);
            work_.tableCells += cells << std::clamp(tables_ - 1, 0, 20);
            --tables_;
        }
        open_.pop_back();
    }

    void skipToEndTag(const std::string& name) {
        for (std::size_t lt = html_.find("</", at_); lt != std::string_view::npos; lt = html_.find("</", lt + 2)) {
            const std::string_view candidate = html_.substr(lt + 2, name.size());
            if (candidate.size() == name.size() &&
                std::equal(candidate.begin(), candidate.end(), name.begin(),
                           [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
                at_ = lt;
                return;
            }
        }
        at_ = html_.size();
    }

    std::string_view html_;
    std::size_t at_ = 0;
    std::vector<Open> open_;
    int tables_ = 0;
    std::int64_t looseItems_ = 0;  // list items outside any list
    HelpPageWork work_;
};

std::string Beyond(std::int64_t found, std::int64_t limit) {
    return std::to_string(found) + ", more than " + std::to_string(limit);
}

// The height of a line of text in `format`, in pixels, at the font size it sets or the page's.
double LineHeight(const QTextBlockFormat& block, const QTextCharFormat& format, const QFont& pageFont) {
    double font = pageFont.pixelSize() > 0 ? pageFont.pixelSize() : pageFont.pointSizeF() * 96 / 72;
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        font = format.intProperty(QTextFormat::FontPixelSize);
    } else if (format.hasProperty(QTextFormat::FontPointSize)) {
        font = format.fontPointSize() * 96 / 72;
    }
    const double line = block.lineHeight();
    switch (block.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            return font * line / 100;
        case QTextBlockFormat::FixedHeight:
            return line;
        case QTextBlockFormat::MinimumHeight:
            return std::max(font, line);
        case QTextBlockFormat::LineDistanceHeight:
            return font + line;
        default:
            return font;
    }
}

std::string Pixels(double found, double limit) {
    return std::to_string(std::llround(std::min(found, 1e15))) + " pixels, more than " +
           std::to_string(std::llround(limit));
}

}  // namespace

HelpPageWork MeasureHelpPage(std::string_view html) { return Scanner(html).scan(); }

std::optional<std::string> TooComplexToShow(const HelpPageWork& work, const HelpPageLimits& limits) {
    if (work.deepestNesting > limits.nesting) {
        return "nests its tags " + std::to_string(work.deepestNesting) + " deep, more than " +
               std::to_string(limits.nesting);
    }
    if (work.pictures > limits.pictures) return "has " + Beyond(work.pictures, limits.pictures) + " pictures";
    if (work.tableCells > limits.tableCells) {
        return "has table cells that weigh " + Beyond(work.tableCells, limits.tableCells);
    }
    if (work.listItems > limits.listItems) {
        return "has lists that weigh " + Beyond(work.listItems, limits.listItems);
    }
    return std::nullopt;
}

std::optional<std::string> TooLargeToShow(const QTextDocument& page, const HelpPageSizeLimits& limits) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        const auto tooTall = [&](const QTextCharFormat& format) -> std::optional<std::string> {
            const double line = LineHeight(blockFormat, format, page.defaultFont());
            if (line > limits.tallestLine) return "has a line of text as high as " + Pixels(line, limits.tallestLine);
            return std::nullopt;
        };
        if (auto reason = tooTall(block.charFormat())) return reason;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat picture = format.toImageFormat();
                const double side = std::max(picture.width(), picture.height());
                if (side > limits.largestPicture) {
                    return "has a picture as wide or high as " + Pixels(side, limits.largestPicture);
                }
            } else if (auto reason = tooTall(format)) {
                return reason;
            }
        }
    }
    return std::nullopt;
}

}  // namespace zentrova
