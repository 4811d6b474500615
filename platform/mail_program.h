// SPDX-License-Identifier: MIT
#pragma once

class QUrl;

namespace vq {

// The desktop's mail program, reached through its handler of mailto: addresses.
class MailProgram {
public:
    virtual ~MailProgram() = default;

    // Opens a new message as the mailto: address describes it, without waiting
    // for it. False when the desktop could start no mail program.
    virtual bool open(const QUrl& mailto) = 0;
};

// Hands the address to the desktop's URL handler.
class QtMailProgram final : public MailProgram {
public:
    bool open(const QUrl& mailto) override;
};

} // namespace vq
