// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/refused_characters.h"
#include "messages/message.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// How many distinct refused characters a refusal names: enough to show what
// kind of text was pasted, few enough for a message box.
inline constexpr std::size_t kRefusedCharactersNamed = 5;
// A text refused at the encode press because the cipher does not carry some of
// its characters: the message of a verification given up, with the first
// refused characters and where each first stands as its detail, one a line.
// Each is shown as itself where it can be seen, in words where it cannot, and by
// its code point.
Message refused_characters(const RefusedCharacters& refused);
// The same text and detail as the one line that the command line prints.
std::u16string refused_characters_line(const RefusedCharacters& refused);
// The encode window's offer, after the refusal, to put their stand-ins in for
// `replaced`, the refused characters of the text, every one of which has one;
// its detail shows each replacement.
Message stand_ins_question(const std::vector<RefusedCharacter>& replaced);

} // namespace vq::code_messages
