// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// Makes Qt's own texts (standard buttons, file dialogs) Italian like the rest of
// the program: the Italian locale, and Qt's Italian translations where the
// system has them. Returns whether the translations were found.
bool use_italian();

} // namespace vq
