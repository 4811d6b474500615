// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vq {

// The windows' places and sizes are given in twips, 1/1440 inch: 15 twips to a
// logical pixel at 96 dpi. Qt scales logical pixels on high-density screens, so
// the proportions hold everywhere.
constexpr int twips(int t) {
    return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15);
}
constexpr QPoint twips_point(int left, int top) {
    return {twips(left), twips(top)};
}
constexpr QSize twips_size(int width, int height) {
    return {twips(width), twips(height)};
}
constexpr QRect twips_rect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace vq
