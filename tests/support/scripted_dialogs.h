// SPDX-License-Identifier: MIT
#pragma once

#include "windows/dialogs.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::test {

// Answers the modal boxes and file dialogs from a script and records what was
// shown. A box that the script did not expect fails the test and is answered as
// if cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct Prompt {
        std::u16string prompt, title;
    };
    // A path chosen in the save dialog, with the answer to the dialog's question
    // whether to replace the file there, if it asks.
    struct SaveChoice {
        QString path;
        std::optional<MessageAnswer> replace;
    };

    // Scripting.
    ScriptedDialogs& answer(MessageAnswer a) {
        answers.push_back(a);
        return *this;
    }
    ScriptedDialogs& type(std::u16string text) {
        inputs.push_back(std::move(text));
        return *this;
    }
    ScriptedDialogs& choose_open(QString path) {
        open_paths.push_back(std::move(path));
        return *this;
    }
    // The user's last word in the save dialog: a file there is replaced
    // without the dialog's question coming into the script.
    ScriptedDialogs& choose_save(QString path) {
        save_choices.push_back({std::move(path), std::nullopt});
        return *this;
    }
    // An existing file chosen in the save dialog, which asks whether to replace
    // it: Yes gives the path, No goes back to the dialog, where the next path
    // scripted is chosen. A path that names no file fails the test, as the
    // dialog would not ask.
    ScriptedDialogs& choose_save_over(QString existing, MessageAnswer replace) {
        save_choices.push_back({std::move(existing), replace});
        return *this;
    }

    MessageAnswer show_message(const Message& message) override {
        seen("message");
        messages.push_back(message);
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        // OK is the only answer of a box with one button.
        if (message.buttons != MessageButtons::Ok) {
            ADD_FAILURE() << "unexpected question";
            return MessageAnswer::No;
        }
        return MessageAnswer::Ok;
    }
    std::u16string input_box(std::u16string_view prompt, std::u16string_view title) override {
        seen("input box");
        prompts.push_back({std::u16string(prompt), std::u16string(title)});
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box";
            return {};
        }
        std::u16string text = inputs.front();
        inputs.pop_front();
        return text;
    }
    QString open_file_name() override {
        seen("open dialog");
        return next(open_paths, "open dialog");
    }
    QString save_file_name() override {
        seen("save dialog");
        ++file_dialogs_shown;
        for (;;) {
            if (save_choices.empty()) {
                ADD_FAILURE() << "unexpected save dialog";
                return {};
            }
            SaveChoice choice = save_choices.front();
            save_choices.pop_front();
            if (!choice.replace) {
                return choice.path;
            }
            const QFileInfo file(choice.path);
            if (!file.exists() || file.isDir()) {
                ADD_FAILURE() << "no replace question for " << choice.path.toStdString();
                return choice.path;
            }
            seen("replace question");
            replace_questions.push_back(choice.path);
            if (*choice.replace == MessageAnswer::Yes) {
                return choice.path;
            }
        }
    }
    void file_used(const QString& path) override {
        seen("file used");
        used_files.push_back(path);
    }

    // Called with what is asked or told, as it happens.
    std::function<void(std::string_view)> watch;

    // Whether every scripted answer was used.
    bool script_used_up() const {
        return answers.empty() && inputs.empty() && open_paths.empty() && save_choices.empty();
    }

    std::vector<Message> messages;
    std::vector<Prompt> prompts;
    std::deque<MessageAnswer> answers;
    std::deque<std::u16string> inputs;
    std::deque<QString> open_paths;
    std::deque<SaveChoice> save_choices;
    std::vector<QString> used_files;
    // The paths that the save dialog asked about replacing, in order.
    std::vector<QString> replace_questions;
    int file_dialogs_shown = 0;

private:
    void seen(std::string_view what) const {
        if (watch) {
            watch(what);
        }
    }
    QString next(std::deque<QString>& paths, const char* what) {
        ++file_dialogs_shown;
        if (paths.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return {};
        }
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
};

} // namespace vq::test
