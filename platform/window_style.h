// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// How a started program shows its first window.
enum class WindowStyle { NormalFocus, MaximizedFocus };

} // namespace vq
