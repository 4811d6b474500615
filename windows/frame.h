#pragma once

#include "cipher/random_source.h"
#include "cipher/verification_state.h"
#include "windows/progress_bar.h"
#include "windows/toolkit_services.h"

namespace vq {

class FrmCode;
class FrmDecode;

// What the child windows use of the frame they live in.
class Frame {
public:
    virtual ~Frame() = default;

    virtual ToolkitServices& toolkit() = 0;
    virtual ProgressBar& progress_bar() = 0;
    // The reference text and the flag verification pending, shared by all windows.
    virtual VerificationState& verification() = 0;
    virtual RandomSource& random() = 0;
    // "Salva in un file".
    virtual void set_saving_enabled(bool enabled) = 0;
    // The decode window, created and shown if it is not open, else brought to the
    // front.
    virtual FrmDecode& show_decode_window() = 0;
    // The decode window, created and shown if it is not open, else left where it is.
    virtual FrmDecode& decode_window() = 0;
    // Empties the frame's reference to this encode window, so that the next
    // "Codifica un testo" opens a new one.
    virtual void forget_code_window(const FrmCode* window) = 0;
};

} // namespace vq
