// SPDX-License-Identifier: MIT
#pragma once

#include "platform/get_key_value.h"
#include "platform/platform_services.h"

namespace vq {

class Dialogs;

// Starts the system information tool found through the registry, or where the
// registry names none the desktop's own found along PATH, or says that it is not
// available.
void StartSysInfo(PlatformServices& platform, Dialogs& dialogs);

} // namespace vq
