// SPDX-License-Identifier: MIT
#pragma once

#include "platform/platform_services.h"
#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

// Records the programs it is asked to start; those named in `startable` start.
// Records the addresses it is asked to open too, and answers `opens` at once
// once a test gives it; until then it hands them to QDesktopServices, where a
// test catches them with a URL handler of its own. With `answers_later` set, it
// answers later instead, as an opener that ends later: the openings wait in
// `waiting` until the test calls answer_waiting().
class RecordingStarter final : public ProgramStarter {
public:
    // Records the program and its arguments as one line, the parts joined by "|".
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override {
        started.append((QStringList{program} + arguments).join(u'|'));
        styles.push_back(style);
        return startable.contains(program);
    }
    bool open_url(const QUrl& address, const QObject& context,
                  std::function<void()> failed) override {
        opened.push_back(address);
        if (answers_later) {
            waiting.push_back({&context, std::move(failed)});
            return true;
        }
        return opens ? *opens : QDesktopServices::openUrl(address);
    }
    // Answers every opening that waits: `started` false runs its `failed`, unless
    // its context is gone.
    void answer_waiting(bool started) {
        std::vector<Waiting> answered;
        answered.swap(waiting);
        for (Waiting& opening : answered) {
            if (!started && opening.context) {
                opening.failed();
            }
        }
    }
    struct Waiting {
        QPointer<const QObject> context;
        std::function<void()> failed;
    };
    QStringList startable, started;
    std::vector<WindowStyle> styles;
    std::vector<QUrl> opened;
    std::optional<bool> opens;
    bool answers_later = false;
    std::vector<Waiting> waiting;
};

// The machine-wide values are those in `machine_values`, by key and name; any
// other is NotFound, as on a system without a registry.
struct FakePlatform {
    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete; // the reader holds on to this one
    FakePlatform& operator=(const FakePlatform&) = delete;

    std::map<std::pair<std::string, std::string>, MachineValue> machine_values;
    RecordingStarter programs;
    PlatformServices services{
        [this](std::string_view key, std::string_view name) {
            const auto found = machine_values.find({std::string(key), std::string(name)});
            return found == machine_values.end() ? MachineValue(MachineValueFailure::NotFound)
                                                 : found->second;
        },
        programs};
};

} // namespace vq::test
