// SPDX-License-Identifier: MIT
#include "qt_warnings.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace vq::test {

namespace {

ExpectQtWarning* innermost = nullptr;
QtMessageHandler previous = nullptr;

// What the test environment says whatever the program does: the offscreen
// platform cannot size native windows, and the test user has no runtime folder.
bool from_the_environment(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support")) ||
           message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (ExpectQtWarning::take(message)) {
        return;
    }
    if (type == QtDebugMsg || type == QtInfoMsg || from_the_environment(message)) {
        previous(type, context, message);
        return;
    }
    ADD_FAILURE() << "Qt said: " << message.toStdString();
}

} // namespace

bool ExpectQtWarning::take(const QString& message) {
    for (ExpectQtWarning* e = innermost; e != nullptr; e = e->outer_) {
        if (message.contains(e->text_)) {
            ++e->seen_;
            return true;
        }
    }
    return false;
}

void fail_on_qt_warnings() {
    previous = qInstallMessageHandler(handle);
}

ExpectQtWarning::ExpectQtWarning(QString text) : text_(std::move(text)), outer_(innermost) {
    innermost = this;
}

ExpectQtWarning::~ExpectQtWarning() {
    innermost = outer_;
}

} // namespace vq::test
