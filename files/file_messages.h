// SPDX-License-Identifier: MIT
#pragma once

#include "files/file_open.h"
#include "files/file_save.h"
#include "files/read_failure.h"
#include "files/write_failure.h"
#include "messages/message.h"

#include <string_view>

namespace vq::file_messages {

// The prompts and messages of the save and open commands, in the windows and in
// the command-line program alike.
std::u16string_view password_title();
std::u16string_view save_prompt();
std::u16string_view open_prompt();

Message save_question();
Message password_too_long();
Message password_unusable();
Message cannot_store_text();
Message text_too_long_to_save();
// What the window shows, and the command line prints, for a refused save.
Message save_refused(SaveRefusal why);
Message save_failed();
// The save message with the reason under it, where there is one to give.
Message save_failed_because(WriteFailure why);
// Why a save failed, in a few words; empty where the system said nothing usable.
std::u16string_view save_failure_reason(WriteFailure why);
Message wrong_password();
// Why a file does not open: it cannot be read, it is larger than any save
// writes, or it holds no encoded text.
Message cannot_read_file();
Message file_too_large();
Message damaged_file();
// What the window shows, and the command line prints, for a file that could not
// be read: too large, or unreadable with the reason under it where there is one.
Message read_failed(ReadFailure why);
// The same for any open that loads no text.
Message open_failed(const OpenFileFailure& why);

} // namespace vq::file_messages
