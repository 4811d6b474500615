// SPDX-License-Identifier: MIT
// The file reader on any bytes: it never crashes, and whatever it reads is written
// back by the save's layout to the same field and text.
#include "cipher/password.h"
#include "files/encoded_text_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = vq::read_encoded_text_file(bytes);
    const auto* file = std::get_if<vq::EncodedTextFile>(&read);
    if (file == nullptr) {
        return 0;
    }
    (void)vq::decode_pass(file->field);
    const auto written = vq::write_encoded_text_file(file->field + file->text);
    if (!written) {
        std::abort(); // what was read from Windows-1252 can be written to it
    }
    const auto again = vq::read_encoded_text_file(*written);
    const auto* same = std::get_if<vq::EncodedTextFile>(&again);
    if (same == nullptr || same->field != file->field || same->text != file->text) {
        std::abort();
    }
    return 0;
}
