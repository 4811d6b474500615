// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>

namespace vq {

struct HelpTopic {
    QString label; // what the list shows, and the key of a selection
    QString text;
};

// The guide's five topics, in list order.
const std::array<HelpTopic, 5>& help_topics();

} // namespace vq
