// The game's 8-bit texts and the windows' texts, each way.
#include "windows/widgets/game_text.h"

namespace zentrova {

QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace zentrova
