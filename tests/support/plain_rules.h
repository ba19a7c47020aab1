// The word files' rules written out plainly, as the references that tests, fuzz targets and the
// benchmark hold the fast code against.
#pragma once

#include <string>
#include <vector>

namespace zentrova::testing {

// The lookup as first described: a case-insensitive search of the text for CR LF + word + CR LF.
bool PlainLookup(const std::string& text, const std::string& candidate);
// The same in a text already folded to lower case, so a loop can fold it once.
bool PlainLookupInFolded(const std::string& foldedText, const std::string& candidate);
// A to Z folded to a to z; every other byte as it is.
std::string PlainFold(std::string text);

// The lines of a text as a text line reader returns them: each ends at a CR,
// an LF right after that CR belongs to the separator, and a separator at the
// very end of the text does not begin another line.
std::vector<std::string> PlainLines(const std::string& text);

}  // namespace zentrova::testing
