// SPDX-License-Identifier: MIT
#pragma once

#include "windows/mail_program.h"

#include <QUrl>

#include <vector>

namespace vq::test {

// Records the addresses it is asked to open; a mail program starts only while
// `starts` is set.
class ScriptedMailProgram final : public MailProgram {
public:
    bool open(const QUrl& mailto) override {
        opened.push_back(mailto);
        return starts;
    }

    std::vector<QUrl> opened;
    bool starts = false;
};

} // namespace vq::test
