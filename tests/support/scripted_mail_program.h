// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mail_program.h"

#include <QUrl>

#include <optional>
#include <vector>

namespace vq::test {

// The desktop's mail program until `starts` is given: from then on it records
// the addresses it is asked to open and answers whether a mail program started.
class ScriptedMailProgram final : public MailProgram {
public:
    bool open(const QUrl& mailto) override {
        if (!starts) {
            return desktop_.open(mailto);
        }
        opened.push_back(mailto);
        return *starts;
    }

    std::vector<QUrl> opened;
    std::optional<bool> starts;

private:
    QtMailProgram desktop_;
};

} // namespace vq::test
