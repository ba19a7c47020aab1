// Names of parameterised test cases: short, stable and made only of letters, digits and '_'.
#pragma once

#include <cstdio>
#include <string>

namespace zentrova::testing {

// Bytes spelled out for a case name: letters and digits as they are, separators by name
// (CrLf, Cr, Lf, Tab, Blank), any other byte as x and its hex value; nothing at all is Empty.
inline std::string Spelled(const std::string& bytes) {
    if (bytes.empty()) return "Empty";
    std::string name;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            name += "CrLf";
            ++i;
        } else if (c == '\r') {
            name += "Cr";
        } else if (c == '\n') {
            name += "Lf";
        } else if (c == '\t') {
            name += "Tab";
        } else if (c == ' ') {
            name += "Blank";
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            name += hex;
        }
    }
    return name;
}

}  // namespace zentrova::testing
