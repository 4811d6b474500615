#pragma once

#include "support/scripted_dialogs.h"
#include "windows/toolkit_services.h"

namespace vq::test {

// The toolkit services answered from a script; ending the program is recorded,
// not done.
class ScriptedToolkit final : public ScriptedDialogsOf<ToolkitServices> {
public:
    void end_program() override { ++ended; }
    int ended = 0;
};

} // namespace vq::test
