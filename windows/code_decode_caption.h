#pragma once

#include <QString>

namespace vq {

// The caption that the encode and the decode window share.
inline QString code_decode_caption() {
    return QStringLiteral("Code - Decode -- vorka quillet ") + QString(58, u'-');
}

} // namespace vq
