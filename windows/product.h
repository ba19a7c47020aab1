// Names and addresses shown by more than one window.
#pragma once

#include <QString>

namespace zentrova {

inline const QString kProductName = QStringLiteral("Zentrova");
inline const QString kVersion = QStringLiteral("2.0");
inline const QString kMakerNotice = QStringLiteral("\u00A9 2026 Ostervale Educational Software for Kids");
// The maker's home page, shown on the start-up and About windows.
inline const QString kHomePage = QStringLiteral("https://ostervale.example");

}  // namespace zentrova
