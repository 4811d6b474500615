// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// "Esci dal programma": every window disappears at once and the event loop
// stops, without a window being closed, so no window's unload code runs and
// nothing is asked or saved. The program then returns from its event loop and
// tears the application down as after the close box; on X11 that teardown hands
// what the program put on the clipboard to the desktop's clipboard manager,
// which ending the process on the spot would skip, leaving the clipboard empty.
void end_at_once();

} // namespace vq
