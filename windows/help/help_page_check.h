// How much layout work a help page asks for, counted from its text before the viewer lays it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QTextDocument;

namespace zentrova {

// What the text layout's cost grows with faster than the page's size. The viewer is a process of
// its own, so no page holds the game; but measured on 256 KiB pages, the most a help file may
// hold, each of these alone keeps the viewer past its 15 s for a page, which then ends it with
// no word to the reader: the viewer says why instead. (Pages of many elements, one long word or
// tables a few deep are shown within seconds and need no bound.)
struct HelpPageWork {
    int deepestNesting = 0;       // elements open inside one another
    std::int64_t pictures = 0;    // the pictures of a paragraph are laid out against one another
    std::int64_t tableCells = 0;  // each cell counted once for every time its tables lay it out
    std::int64_t listItems = 0;   // the sum over lists of their items squared: each item counts its list

    bool operator==(const HelpPageWork&) const = default;
};

HelpPageWork MeasureHelpPage(std::string_view html);

// The bounds within which the viewer lays out any page of up to 256 KiB in well under a second.
struct HelpPageLimits {
    int nesting = 64;
    std::int64_t pictures = 500;
    std::int64_t tableCells = 4000;
    std::int64_t listItems = 1000000;
};

// Why the page is too complex to be shown, as the end of a sentence that begins
// with the page ("nests its tags 70 deep, more than 64"), or nothing when it is not.
std::optional<std::string> TooComplexToShow(const HelpPageWork& work, const HelpPageLimits& limits = {});

// Sizes that a page's tags do not show but its styles set, which the layout adds up into the
// page's height: 256 KiB of text at 100 pixels a line is laid out in 0.25 s, at 200 pixels a
// line, or with pictures 30000 pixels high, it takes minutes, past the viewer's time. In pixels.
struct HelpPageSizeLimits {
    double tallestLine = 128;      // a font of 72 points, at single spacing
    double largestPicture = 4096;  // either side, as the page sets it
};

// Why the page, parsed but not yet laid out, is too large to be shown, as the end of a
// sentence that begins with the page ("has a line of text as high as 4000 pixels, more than 128"), or nothing.
std::optional<std::string> TooLargeToShow(const QTextDocument& page, const HelpPageSizeLimits& limits = {});

}  // namespace zentrova
