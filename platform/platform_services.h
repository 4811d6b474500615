// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_system.h"
#include "platform/mail_program.h"
#include "platform/program_starter.h"
#include "platform/registry.h"

namespace vq {

// The operating-system services that the windows use, injected into the frame.
struct PlatformServices {
    Registry& registry;
    ProgramStarter& programs;
    FileSystem& files;
    MailProgram& mail;
};

} // namespace vq
