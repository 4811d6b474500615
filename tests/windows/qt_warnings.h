// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace vq::test {

// Makes every Qt warning, critical or fatal message fail the running test,
// unless an ExpectQtWarning in scope matches it. Messages that the offscreen
// platform and a bare test environment give on their own pass.
void fail_on_qt_warnings();

// While it lives, Qt warnings that contain `text` are expected: they are counted
// instead of failing the test.
class ExpectQtWarning {
public:
    explicit ExpectQtWarning(QString text);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    int seen() const { return seen_; }
    // Whether a live expectation takes `message`, counting it there.
    static bool take(const QString& message);

private:
    QString text_;
    int seen_ = 0;
    ExpectQtWarning* outer_;
};

} // namespace vq::test
