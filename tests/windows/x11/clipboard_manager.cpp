// SPDX-License-Identifier: MIT
// A stand-in for a desktop's clipboard manager, on the X display that DISPLAY
// names: it takes the CLIPBOARD_MANAGER selection, prints "ready", and when a
// program that ends asks it to keep the clipboard (SAVE_TARGETS), it fetches
// the clipboard's text, prints "kept: TEXT" and ends. As a real manager does, it
// answers the program either way, so that the program does not wait.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The clipboard's text as UTF-8, fetched into a property of `window`.
std::string clipboard_text(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t kept = atom(c, "VQ_KEPT");
    xcb_convert_selection(c, window, atom(c, "CLIPBOARD"), atom(c, "UTF8_STRING"), kept,
                          XCB_CURRENT_TIME);
    xcb_flush(c);
    while (Owned<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        const Owned<xcb_get_property_reply_t> property(xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, kept, XCB_ATOM_ANY, 0, 1 << 20), nullptr));
        if (!property || xcb_get_property_value_length(property.get()) <= 0) {
            return {};
        }
        return {static_cast<const char*>(xcb_get_property_value(property.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(property.get()))};
    }
    return {};
}

} // namespace

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::puts("no display");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t manager = atom(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t save_targets = atom(c, "SAVE_TARGETS");
    xcb_set_selection_owner(c, window, manager, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::puts("ready");
    std::fflush(stdout);
    while (Owned<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST) {
            continue;
        }
        const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event.get());
        if (request->selection != manager || request->target != save_targets) {
            continue;
        }
        const std::string text = clipboard_text(c, window);
        xcb_selection_notify_event_t answer{};
        answer.response_type = XCB_SELECTION_NOTIFY;
        answer.requestor = request->requestor;
        answer.selection = request->selection;
        answer.target = request->target;
        answer.property = request->property;
        answer.time = request->time;
        xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&answer));
        xcb_flush(c);
        std::printf("kept: %s\n", text.c_str());
        std::fflush(stdout);
        xcb_disconnect(c);
        return 0;
    }
    return 1;
}
