#pragma once

#include <cstddef>
#include <string>

namespace vq {

// Reserves room for `length` characters in an empty string that is about to be
// written from start to end. For outputs of many megabytes the memory is asked to
// be mapped in large pages where the system offers them: one fault per 2 MiB
// instead of one per 4 KiB, which on some machines is most of the cost of
// producing a long encoded text.
void reserve_output(std::u16string& out, std::size_t length);

} // namespace vq
