#pragma once

#include "files/file_dialogs.h"

namespace vq {

// The modal services of the window toolkit, injected into the frame: message
// boxes, the input box, the file dialogs, and the immediate end of the program.
// The Qt implementation shows real dialogs; tests answer from a script.
class ToolkitServices : public FileDialogs {
public:
    // Ends the process at once, without any window's unload or termination code.
    virtual void end_program() = 0;
};

} // namespace vq
