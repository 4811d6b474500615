// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace vq {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Error, Exclamation, Information };
// Cancel: a question closed without an answer (Esc, or the close box).
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A modal message box as the program asks for one. No title means the
// application title.
struct Message {
    Message() = default;
    Message(std::u16string text, std::optional<std::u16string> title = std::nullopt,
            MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None)
        : text(std::move(text)), title(std::move(title)), buttons(buttons), icon(icon) {}

    std::u16string text;
    std::optional<std::u16string> title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::u16string detail; // shown under the text; empty for none

    bool operator==(const Message&) const = default;
};

} // namespace vq
