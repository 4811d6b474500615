// SPDX-License-Identifier: MIT
#pragma once

#include "messages/message.h"

namespace vq::messages {

// What an encode or decode press tells the user when it does not end in a
// result, in the windows and in the command-line program alike.
Message empty_text();
Message encoding_failed();
Message empty_encoded_text();
Message decoding_failed();
Message too_many_attempts();

} // namespace vq::messages
