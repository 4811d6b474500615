// SPDX-License-Identifier: MIT
#include "windows/picture_resources.h"

#include <QtGlobal>

static void register_resources() {
    Q_INIT_RESOURCE(resources);
}

namespace vq {

void ensure_resources() {
    // The static's initializer runs the registration on the first call only; later calls skip it.
    static const bool registered = (register_resources(), true);
    (void)registered;
}

} // namespace vq
