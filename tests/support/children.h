// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QString>

namespace vq::test {

// The one descendant of `parent` of type T named `name`, as a window finds its
// controls; a null `name` matches any name. Fails the test and returns null
// when there is none or more than one.
template <class T> T* child(const QObject& parent, const char* name) {
    const QList<T*> found = name == nullptr ? parent.findChildren<T*>()
                                            : parent.findChildren<T*>(QString::fromLatin1(name));
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " children named " << (name ? name : "(any)") << " in "
                      << parent.objectName().toStdString();
        return nullptr;
    }
    return found.front();
}

// The descendant of `parent` of type T named `name`, or null when there is
// none; fails the test when there is more than one.
template <class T> T* child_if_any(const QObject& parent, const char* name) {
    const QList<T*> found = parent.findChildren<T*>(QString::fromLatin1(name));
    if (found.size() > 1) {
        ADD_FAILURE() << found.size() << " children named " << name << " in "
                      << parent.objectName().toStdString();
    }
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace vq::test
