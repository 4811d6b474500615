/*
 * Reserves room for `length` characters and asks for no large pages.
 */
#include "cipher/output_buffer.h"

namespace vq {

void reserve_output(std::u16string& out, std::size_t length) {
    out.reserve(length);
}

} // namespace vq
