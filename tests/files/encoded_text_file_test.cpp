// SPDX-License-Identifier: MIT
#include "files/encoded_text_file.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Inner quotes and commas are written unchanged, not doubled. Each character becomes one
// Windows-1252 byte (× is 0xD7). A character that Windows-1252 lacks, such as U+4E2D, gives no
// bytes at all.
TEST(EncodedTextFile, WritesOneQuotedLine) {
    EXPECT_EQ(write_encoded_text_file(u"×ab,c1x9, \"q"), QByteArray("\"\xD7"
                                                                    "ab,c1x9, \"q\"\r\n"));
    EXPECT_EQ(write_encoded_text_file(u"×abcd"), QByteArray("\"\xD7"
                                                            "abcd\"\r\n"));
    EXPECT_FALSE(write_encoded_text_file(u"×abcd\u4E2D").has_value());
}

// The field is up to five characters after the opening quote, and the text runs to the last quote
// in the file. Example: "#!×RDB0r" gives field "#!×RD" and text "B0r". Quotes inside, bytes after
// the last quote and a missing line end are all taken as they come.
TEST(EncodedTextFile, ReadsFieldAndTextBetweenTheQuotes) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::u16string field, text;
    } cases[] = {
        {"no password",
         "\"\xD7"
         "ab,cTEXT\"\r\n",
         u"×ab,c", u"TEXT"},
        {"three-character password", "\"#!\xD7RDB0r\"\r\n", u"#!×RD", u"B0r"},
        {"five-character password", "\"12345xyz\"\r\n", u"12345", u"xyz"},
        {"empty text",
         "\"\xD7"
         "abcd\"\r\n",
         u"×abcd", u""},
        {"commas",
         "\"\xD7"
         "abcda,b,,c\"\r\n",
         u"×abcd", u"a,b,,c"},
        {"a quote inside",
         "\"\xD7"
         "abcdsay \"hi\" x\"\r\n",
         u"×abcd", u"say \"hi\" x"},
        {"a line break inside",
         "\"\xD7"
         "abcdone\r\ntwo\"\r\n",
         u"×abcd", u"one\r\ntwo"},
        {"text after the last quote",
         "\"\xD7"
         "abcdxy\"trailing",
         u"×abcd", u"xy"},
        {"no line end",
         "\"\xD7"
         "abcdxy\"",
         u"×abcd", u"xy"},
        {"short field", "\"ab\"", u"ab", u""},
        {"just two quotes", "\"\"", u"", u""},
        {"high bytes",
         "\"\xD7"
         "abcd\x80\x8A\x9F\"\r\n",
         u"×abcd", u"€ŠŸ"},
        {"high bytes in the field",
         "\"\x80\x8A"
         "bcdxy\"",
         u"€Šbcd", u"xy"},
    };
    for (const auto& c : cases) {
        const auto read = read_encoded_text_file(c.bytes);
        const auto* file = std::get_if<EncodedTextFile>(&read);
        ASSERT_NE(file, nullptr) << c.what;
        EXPECT_EQ(file->field, c.field) << c.what;
        EXPECT_EQ(file->text, c.text) << c.what;
    }
}

// The first byte must be a quote, with nothing before it. A second quote must follow. A byte that
// Windows-1252 leaves unassigned is refused wherever it is, the field included.
TEST(EncodedTextFile, RefusesWhatIsNotTheLayout) {
    struct Case {
        const char* what;
        QByteArray bytes;
        FileLayoutError error;
    } cases[] = {
        {"empty file", "", FileLayoutError::NotQuoted},
        {"wrong first byte",
         "x\"\xD7"
         "abcd\"\r\n",
         FileLayoutError::NotQuoted},
        {"leading blank",
         " \"\xD7"
         "abcd\"\r\n",
         FileLayoutError::NotQuoted},
        {"no closing quote",
         "\"\xD7"
         "abcdtext\r\n",
         FileLayoutError::NoClosingQuote},
        {"one quote", "\"", FileLayoutError::NoClosingQuote},
        {"unassigned byte",
         "\"\xD7"
         "abcd\x81\"\r\n",
         FileLayoutError::NotWindows1252},
        {"unassigned byte in the field",
         "\"\xD7"
         "a\x8D"
         "cdxy\"\r\n",
         FileLayoutError::NotWindows1252},
    };
    for (const auto& c : cases) {
        const auto read = read_encoded_text_file(c.bytes);
        ASSERT_TRUE(std::holds_alternative<FileLayoutError>(read)) << c.what;
        EXPECT_EQ(std::get<FileLayoutError>(read), c.error) << c.what;
    }
}

// Reading splits off the field but keeps every character, so field plus text must give back
// exactly what was written.
TEST(EncodedTextFile, WhatIsWrittenReadsBack) {
    const std::u16string text = u"×abcd\"quoted\", comma\r\nbreak €Ÿ";
    const auto bytes = write_encoded_text_file(text);
    ASSERT_TRUE(bytes);
    const auto read = read_encoded_text_file(*bytes);
    const auto& file = std::get<EncodedTextFile>(read);
    EXPECT_EQ(file.field + file.text, text);
}

} // namespace
} // namespace vq
