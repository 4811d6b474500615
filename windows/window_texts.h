// SPDX-License-Identifier: MIT
#pragma once

#include "messages/message.h"

#include <QString>

// The fixed texts of the windows: captions, labels, button captions and message
// boxes, each written once here. The guide's topics live with the guide; the
// messages of encoding and decoding, which the command-line program shows too,
// live in messages/code_messages, those of saving and opening in
// files/file_messages.
namespace vq::texts {

// Frame and menus.
QString frame_title();
QString menu_file();
QString menu_open();
QString menu_save();
QString menu_exit();
QString menu_options();
QString menu_encode();
QString menu_decode();
QString menu_info();
QString menu_guide();
QString menu_about();

// Encode and decode windows.
QString code_decode_caption();
QString code_button();
QString decode_button();
QString results_label();

// Entries that the encode and decode windows add to their boxes' context menus. A
// menu entry's accessible name is its text.
QString copy_encoded_entry();
QString send_by_mail_entry();
QString paste_and_decode_entry();
QString copy_decoded_entry();
QString paste_and_encode_entry();
Message mail_text_copied();
Message mail_not_started();

// The filters of the open and save dialogs, in this order: the program's own
// files, by the extension of product_info.h, then every file.
QString encoded_files_filter();
QString all_files_filter();

// Guide.
QString help_caption();
QString help_search_frame();
QString help_search_button();
QString help_results_label();
QString help_description_frame();
Message help_search();

// About window and system information.
QString about_title();
QString about_name();
QString about_name_highlight();
QString about_version();
QString about_description();
QString about_disclaimer();
QString about_contacts();
QString about_visit_button();
QString about_ok_button();
QString about_sys_info_button();
Message browser_not_started();
Message sys_info_not_available();

// What the window program prints for its command line, in the command-line
// program's manner: the help, the version line and the line for a wrong
// command line, which goes to standard error after the program's name.
QString start_help();
QString start_version();
QString start_wrong_arguments();

// What a screen reader tells of the controls that show no text of their own, and
// of the encode and decode windows, which share their caption.
struct Accessible {
    QString name;
    QString description;
};
QString code_window_description();
QString decode_window_description();
Accessible code_text_box();
Accessible encoded_text_box();
Accessible result_box();
Accessible progress_bar();
Accessible help_search_box();
Accessible help_topic_list();
Accessible help_topic_text();
Accessible about_picture();

} // namespace vq::texts

class QWidget;

namespace vq {

// Gives a control its accessible name and description.
void set_accessible(QWidget* widget, const texts::Accessible& text);

} // namespace vq
