// SPDX-License-Identifier: MIT
#include "cipher/stand_ins.h"

#include "cipher/refused_characters.h"

#include <array>
#include <utility>

namespace vq {

namespace {

// Every character here is refused by the cipher and every stand-in is carried;
// the tests hold the table to that. The double quote has a marker of its own,
// so the typographic double quotes become it, and the single ones the
// apostrophe. A capital accented vowel becomes the letter and an apostrophe, as
// Italian typewriters, which had no such capitals, wrote it.
constexpr std::array<std::pair<char32_t, std::u16string_view>, 28> kStandIns{{
    {U'\u00A0', u" "},   // no-break space
    {U'\u00AB', u"\""},  // «
    {U'\u00BB', u"\""},  // »
    {U'\u00C0', u"A'"},  // À
    {U'\u00C8', u"E'"},  // È
    {U'\u00C9', u"E'"},  // É
    {U'\u00CC', u"I'"},  // Ì
    {U'\u00D2', u"O'"},  // Ò
    {U'\u00D9', u"U'"},  // Ù
    {U'\u2010', u"-"},   // hyphen
    {U'\u2011', u"-"},   // non-breaking hyphen
    {U'\u2012', u"-"},   // figure dash
    {U'\u2013', u"-"},   // en dash
    {U'\u2014', u"-"},   // em dash
    {U'\u2015', u"-"},   // horizontal bar
    {U'\u2018', u"'"},   // ‘
    {U'\u2019', u"'"},   // ’, the apostrophe that word processors type
    {U'\u201A', u"'"},   // ‚
    {U'\u201B', u"'"},   // ‛
    {U'\u201C', u"\""},  // “
    {U'\u201D', u"\""},  // ”
    {U'\u201E', u"\""},  // „
    {U'\u201F', u"\""},  // ‟
    {U'\u2026', u"..."}, // …
    {U'\u2039', u"'"},   // ‹
    {U'\u203A', u"'"},   // ›
    {U'\u202F', u" "},   // narrow no-break space
    {U'\u2212', u"-"},   // minus sign
}};

} // namespace

std::u16string_view stand_in(char32_t refused) {
    for (const auto& [character, replacement] : kStandIns) {
        if (character == refused) {
            return replacement;
        }
    }
    return {};
}

std::optional<std::u16string> with_stand_ins(std::u16string_view text) {
    std::u16string replaced;
    std::size_t copied = 0;
    bool whole = true;
    each_refused(text, [&](char32_t character, const TextPlace& place) {
        const std::u16string_view replacement = stand_in(character);
        if (replacement.empty()) {
            whole = false;
            return false;
        }
        replaced.append(text.substr(copied, place.offset - copied));
        replaced.append(replacement);
        copied = place.offset + utf16_units(character);
        return true;
    });
    if (!whole) {
        return std::nullopt;
    }
    replaced.append(text.substr(copied));
    return replaced;
}

} // namespace vq
