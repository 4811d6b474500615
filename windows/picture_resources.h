// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Registers the pictures compiled into this library (a static library's
// resources are not registered on their own). Safe to call more than once.
void ensure_resources();

} // namespace vq
