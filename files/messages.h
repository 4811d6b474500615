// SPDX-License-Identifier: MIT
#pragma once

#include "files/message.h"

#include <string_view>

namespace vq::messages {

// The fixed texts below the windows, shared by the windows and the command-line
// program: the prompts and messages of the save and open commands, and the
// messages of encoding and decoding a text.
std::u16string_view password_title();
std::u16string_view save_prompt();
std::u16string_view open_prompt();

Message save_question();
Message password_too_long();
Message password_unusable();
Message cannot_store_text();
Message text_too_long_to_save();
Message save_failed();
Message wrong_password();

Message empty_text();
Message encoding_failed();
Message empty_encoded_text();
Message decoding_failed();
Message too_many_attempts();

} // namespace vq::messages
