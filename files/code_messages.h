#pragma once

#include "files/message.h"

namespace vq::code_messages {

// The fixed messages of encoding and decoding a text, shared by the encode and
// decode windows and the command-line program.
Message empty_text();
Message encoding_failed();
Message empty_encoded_text();
Message too_many_attempts();

} // namespace vq::code_messages
