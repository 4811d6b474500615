#pragma once

#include <QString>

namespace vq::product {

inline const QString kTitle = QStringLiteral("Vorka Quillet");
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 4;
inline constexpr int kRevision = 1;

// The product's own contact details, under a domain reserved for examples.
inline const QString kAuthor = QStringLiteral("Vorka Quillet");
inline const QString kWebPage = QStringLiteral("https://quillet.example.org");
inline const QString kEmail = QStringLiteral("vq@quillet.example.org");

} // namespace vq::product
