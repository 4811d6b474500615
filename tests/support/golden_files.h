// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vq::test {

// An encoded-text file written by an earlier run of the program, with the text it
// decodes to and the password it opens with.
struct GoldenFile {
    QString name;
    QString path;
    std::u16string plain; // line breaks CR LF, as the decode window shows them
    std::optional<std::u16string> password;
};

inline std::u16string utf8_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return u"(unreadable " + path.toStdU16String() + u")";
    }
    return QString::fromUtf8(file.readAll()).toStdU16String();
}

// Every NAME.vq of tests/data/golden with its NAME.plain and NAME.password.
inline std::vector<GoldenFile> golden_files() {
    const QDir dir(QStringLiteral(VQ_TEST_DATA "/golden"));
    std::vector<GoldenFile> files;
    for (const QString& entry : dir.entryList({QStringLiteral("*.vq")}, QDir::Files, QDir::Name)) {
        const QString base = dir.filePath(entry.chopped(3));
        GoldenFile file{entry.chopped(3), dir.filePath(entry), utf8_file(base + ".plain"), {}};
        if (QFile::exists(base + ".password")) {
            file.password = utf8_file(base + ".password");
        }
        files.push_back(std::move(file));
    }
    return files;
}

// How many golden files there are: a folder that went missing must not pass.
inline constexpr std::size_t kGoldenFileCount = 8;

} // namespace vq::test
