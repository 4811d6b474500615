#pragma once

#include "cipher/message.h"

#include <string_view>

namespace vq::file_messages {

// The fixed prompts and messages of the save and open commands.
inline constexpr std::u16string_view kPasswordTitle = u"-->> password <<--";
inline constexpr std::u16string_view kSavePrompt =
    u"Inserisci la password (deve avere un massimo di 5 caratteri";
inline constexpr std::u16string_view kOpenPrompt = u"Inserisci la password:";

Message save_question();
Message password_too_long();
Message password_unusable();
Message cannot_store_text();
Message text_too_long_to_save();
Message save_failed();
Message wrong_password();

} // namespace vq::file_messages
