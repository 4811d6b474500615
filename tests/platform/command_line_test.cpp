// SPDX-License-Identifier: MIT
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

// A program path, its arguments, and the exact line they must give.
struct LineCase {
    const char* program;
    std::vector<std::string> arguments;
    const char* line;
};

// Each argument must come back from the C runtime's split unchanged; the
// program's path stays whole at its blanks.
TEST(CommandLineTest, QuotesWhatTheRuntimeWouldSplitOrUnescape) {
    // Backslashes are doubled only where a quote follows, including the closing one: `ends in\`
    // gives "ends in\\", and `a\\"b` gives four backslashes plus one more before the escaped
    // quote. An argument without blanks, such as \\server\share, stays unquoted and unchanged, and
    // an empty one becomes "".
    const LineCase cases[] = {
        {R"(C:\Program Files\Common Files\Microsoft Shared\MSInfo\msinfo32.exe)",
         {},
         R"("C:\Program Files\Common Files\Microsoft Shared\MSInfo\msinfo32.exe")"},
        {R"(C:\tools\info.exe)",
         {"plain", R"(C:\path\without\blanks\)"},
         R"("C:\tools\info.exe" plain C:\path\without\blanks\)"},
        {R"(C:\a.exe)",
         {"two words", "", "tab\there"},
         "\"C:\\a.exe\" \"two words\" \"\" \"tab\there\""},
        {R"(C:\a.exe)",
         {R"(say "hi")", R"(ends in\)", R"(C:\dir with blank\)"},
         R"("C:\a.exe" "say \"hi\"" "ends in\\" "C:\dir with blank\\")"},
        {R"(C:\a.exe)",
         {R"(a\\"b)", R"(\\server\share)", R"(x\"y)"},
         R"("C:\a.exe" "a\\\\\"b" \\server\share "x\\\"y")"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(vq::windows_command_line(c.program, c.arguments), std::string(c.line)) << c.line;
    }
}

// The program path is always quoted but never escaped, so a quote inside it has no possible form,
// and no line is given.
TEST(CommandLineTest, GivesNoLineForAProgramPathWithAQuote) {
    EXPECT_EQ(vq::windows_command_line(R"(C:\a" b.exe)", {}), std::nullopt);
    EXPECT_EQ(vq::windows_command_line(R"(")", {"x"}), std::nullopt);
}

} // namespace
