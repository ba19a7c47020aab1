// The game's texts, which are the word files' 8-bit bytes, as the windows show them.
#pragma once

#include <QString>

#include <string>

namespace zentrova {

QString Latin1(const std::string& bytes);

// A text the windows hold, as the game's bytes: a character beyond Latin-1 becomes "?".
std::string Bytes(const QString& text);

}  // namespace zentrova
