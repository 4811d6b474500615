// SPDX-License-Identifier: MIT
#pragma once

#include "messages/message.h"

#include <cstdint>

namespace vq::code_messages {

// What an encode or decode press tells the user when it does not end in a
// result, in the windows and in the command-line program alike.
Message empty_text();
Message encoding_failed();
Message empty_encoded_text();
Message decoding_failed();
Message too_many_attempts();
// A text refused at the press, before it is encoded or decoded, because it is
// longer than `max_bytes`: a plain text whose encoding might not fit in a file,
// an encoded text longer than a file holds.
Message text_too_long(std::int64_t max_bytes);

} // namespace vq::code_messages
