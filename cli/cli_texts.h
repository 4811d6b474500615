// SPDX-License-Identifier: MIT
#pragma once

#include "files/write_failure.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The fixed texts of the command-line program that the window program has no
// counterpart for. Where a window's message fits, the program shows that one
// (messages/code_messages, files/file_messages).
namespace vq::cli_texts {

std::u16string help();
std::u16string version();

// Wrong command lines.
std::u16string missing_command();
std::u16string unknown_command(std::u16string_view name);
std::u16string wrong_arguments(std::u16string_view command);

// Failures of reading and writing. A file that cannot be read, or is too large,
// gets the open command's messages (files/file_messages), and a text too long
// the presses' (messages/code_messages).
std::u16string_view cannot_read_input();
std::u16string_view out_of_memory();
std::u16string_view cannot_write_output();
std::u16string_view no_terminal();
std::u16string_view password_file_open_to_others();
std::u16string_view password_file_owned_by_others();

// Failures of the texts read. An encoded text that does not decode gets the
// decode press's message (messages/code_messages).
std::u16string_view not_utf8();
// After the refusal of a text whose refused characters all have stand-ins: the
// option that puts them in.
std::u16string_view replace_hint();

// The window's save message, then the file's name and, where known, why the
// save failed, on one line.
std::u16string save_failed(const std::filesystem::path& file, WriteFailure why);

// The save command's second password prompt and its failure.
std::u16string_view repeat_prompt();
std::u16string_view passwords_differ();

} // namespace vq::cli_texts
