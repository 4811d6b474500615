// SPDX-License-Identifier: MIT
#pragma once

#include "platform/platform_services.h"

namespace vq {

class Dialogs;

// Starts the system information tool that the machine's registry names, by its
// path or else by its folder, or where the registry has neither value the
// desktop's own found along PATH, or says that it is not available. A path
// value that cannot be read is passed over for the folder value.
void StartSysInfo(PlatformServices& platform, Dialogs& dialogs);

} // namespace vq
