#pragma once

#include "cipher/message.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vq {

// What a decode press needs from the window it runs in: the encoded-text box,
// the result box, the frame's save command and progress bar, and message boxes.
class DecodeSurroundings {
public:
    virtual ~DecodeSurroundings() = default;

    virtual std::u16string encoded_text() = 0;
    virtual void set_encoded_text(std::u16string_view text) = 0;
    virtual void show_result(std::u16string_view text) = 0;
    // Makes pending drawing visible now.
    virtual void repaint_now() = 0;
    virtual void enable_saving() = 0;
    virtual void set_progress_maximum(std::size_t maximum) = 0;
    // Throws when the value is above the current maximum.
    virtual void set_progress_value(std::size_t value) = 0;
    // Modal; returns when the user has closed it.
    virtual void show_message(const Message& message) = 0;
};

} // namespace vq
