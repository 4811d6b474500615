// SPDX-License-Identifier: MIT
#include "windows/frm_main.h"

#include "cipher/cipher_alphabet.h"
#include "platform/platform_services.h"
#include "windows/background_area.h"
#include "windows/box_menus.h"
#include "windows/busy_cursor.h"
#include "windows/frm_about.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_help.h"
#include "windows/picture_resources.h"
#include "windows/progress_bar.h"
#include "windows/text_box.h"
#include "windows/twips.h"
#include "windows/window_texts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

namespace {

// Fixed places, in twips, of the child windows in the frame's client area.
constexpr QPoint kCodePlace{210, 1155};
constexpr QPoint kDecodePlace{7725, 1065};
constexpr QPoint kHelpPlace{45, 330};
constexpr QPoint kAboutPlace{2490, 2475};

// The client area, in pixels, that holds the encode and decode windows side by
// side at their fixed places.
constexpr QSize kStartClient{1000, 650};

// The path of the one local file, not a folder, that a drop carries, or the empty
// text.
QString dropped_file(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return {};
    }
    const QString path = urls.front().toLocalFile();
    return path.isEmpty() || QFileInfo(path).isDir() ? QString() : path;
}

} // namespace

FrmMain::FrmMain(Dialogs& dialogs, PlatformServices& platform, RandomSource& random,
                 VerificationState& verification, std::function<void()> end_program)
    : dialogs_(dialogs), platform_(platform), end_program_(std::move(end_program)), random_(random),
      verification_(verification), area_(new BackgroundArea), bar_(new ProgressBar),
      file_commands_(dialogs, random_), mail_hand_over_(dialogs, platform.programs) {
    ensure_resources();
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(texts::frame_title());
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/vorka-quillet-16.png"));
    icon.addFile(QStringLiteral(":/icons/vorka-quillet-32.png"));
    setWindowIcon(icon);
    setAcceptDrops(true);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    bar_->setFixedHeight(twips(255));
    set_accessible(bar_, texts::progress_bar());
    layout->addWidget(bar_);
    setCentralWidget(central);

    create_menus();
    MDIForm_Load();
}

void FrmMain::MDIForm_Load() {
    CipherAlphabet::shared();
    verification_.program_started();
}

FrmCode* FrmMain::frm_code() const {
    return frm_code_;
}
FrmDecode* FrmMain::frm_decode() const {
    return frm_decode_;
}

void FrmMain::create_menus() {
    // Captions are shown as written: no access keys, no shortcuts, no separators.
    // Menus and entries keep their historical names as object names, as every
    // control does: "endprog" is the File menu itself, "end_prog" its entry
    // "Esci dal programma".
    auto add_menu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto add_item = [this](QMenu* menu, const char* name, const QString& caption,
                           void (FrmMain::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = add_menu("endprog", texts::menu_file());
    add_item(file, "mnuapri", texts::menu_open(), &FrmMain::mnuapri_Click);
    mnusav_ = add_item(file, "mnusav", texts::menu_save(), &FrmMain::mnusav_Click);
    mnusav_->setEnabled(false);
    add_item(file, "end_prog", texts::menu_exit(), &FrmMain::end_prog_Click);
    QMenu* options = add_menu("opz_mnu", texts::menu_options());
    add_item(options, "code_text", texts::menu_encode(), &FrmMain::code_text_Click);
    add_item(options, "decode_text", texts::menu_decode(), &FrmMain::decode_text_Click);
    QMenu* info = add_menu("info", texts::menu_info());
    add_item(info, "isruz", texts::menu_guide(), &FrmMain::isruz_Click);
    add_item(info, "inf", texts::menu_about(), &FrmMain::inf_Click);
}

void FrmMain::show_at_start() {
    const QSize wanted(kStartClient.width(),
                       kStartClient.height() + menuBar()->sizeHint().height() + bar_->height());
    const QScreen* screen = this->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    if (available.isValid() &&
        (available.width() < wanted.width() + 40 || available.height() < wanted.height() + 80)) {
        showMaximized();
        return;
    }
    resize(wanted);
    if (available.isValid()) {
        move(available.center() - rect().center());
    }
    show();
}

template <typename Window, typename... Args>
Window& FrmMain::show_child(QPointer<Window>& ref, QPoint place_twips, Args&&... args) {
    if (ref == nullptr) {
        auto* window = new Window(std::forward<Args>(args)...);
        ref = window;
        // A closed window is deleted later; its reference is empty at once.
        connect(window, &ChildWindow::closed, this, [&ref, window] {
            if (ref == window) {
                ref = nullptr;
            }
        });
        area_->addSubWindow(window);
        window->fix_size(); // adding it resized it to its client area
        ref->move(twips_point(place_twips.x(), place_twips.y()));
        ref->show();
    }
    ref->come_to_front();
    return *ref;
}

void FrmMain::code_text_Click() {
    const bool opening = frm_code_ == nullptr;
    FrmCode& window = show_child(frm_code_, kCodePlace, dialogs_, *bar_, random_);
    if (opening) {
        add_encode_entries(window);
        window.set_receiver(
            [this, from = &window](std::u16string reference, std::u16string encoded) {
                hand_over(from, std::move(reference), std::move(encoded));
            });
    }
}

void FrmMain::decode_text_Click() {
    decode_window();
}

void FrmMain::isruz_Click() {
    show_child(frm_help_, kHelpPlace, dialogs_);
}

void FrmMain::inf_Click() {
    show_child(frm_about_, kAboutPlace, dialogs_, platform_);
}

FrmDecode& FrmMain::decode_window() {
    const bool opening = frm_decode_ == nullptr;
    FrmDecode& window =
        show_child(frm_decode_, kDecodePlace, dialogs_, *bar_, verification_, random_);
    if (opening) {
        add_decode_entries(window, mail_hand_over_, [this] { return mnusav_->isEnabled(); });
        // Saving, and with it the encoded box's copy and mail entries, is for an
        // encoded text known to decode: one just accepted, or one loaded from a
        // file.
        connect(&window, &FrmDecode::decoding_accepted, this, [this] {
            verification_.decoding_accepted();
            mnusav_->setEnabled(true);
        });
        connect(&window, &FrmDecode::decoding_failed, mnusav_,
                [this] { mnusav_->setEnabled(false); });
        connect(&window, &FrmDecode::encoded_text_edited, this,
                [this] { verification_.edited_by_hand(); });
        connect(&window, &ChildWindow::closed, mnusav_, [this] { mnusav_->setEnabled(false); });
    }
    return window;
}

void FrmMain::hand_over(FrmCode* from, std::u16string reference, std::u16string encoded) {
    // The next "Codifica un testo" opens a new encode window; this one stays.
    if (frm_code_ == from) {
        frm_code_ = nullptr;
    }
    verification_.encoding_handed_over(std::move(reference));
    FrmDecode* decode = frm_decode_ != nullptr ? frm_decode_.data() : &decode_window();
    decode->verify_encoding(std::move(encoded));
}

void FrmMain::mnuapri_Click() {
    load_encoded_text(file_commands_.open());
}
void FrmMain::mnusav_Click() {
    // As in the file commands, what no step expects (an allocation that fails)
    // ends the command without a word.
    try {
        file_commands_.save(frm_decode_ != nullptr ? frm_decode_->txt_code()->text()
                                                   : std::u16string());
    } catch (...) {
    }
}
void FrmMain::end_prog_Click() {
    end_program_();
}

void FrmMain::load_encoded_text(std::optional<std::u16string> text) {
    if (!text) {
        return;
    }
    try {
        const BusyCursor busy;
        (frm_decode_ != nullptr ? *frm_decode_ : decode_window())
            .txt_code()
            ->adopt_text(std::move(*text));
        verification_.file_opened();
        mnusav_->setEnabled(true);
    } catch (...) {
    }
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (dropped_file(event->mimeData()).isEmpty()) {
        event->ignore();
    } else {
        event->acceptProposedAction();
    }
}

void FrmMain::dropEvent(QDropEvent* event) {
    const QString path = dropped_file(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag's source waits until the drop returns, so the password prompt comes
    // after it, from the event loop.
    open_later(path);
}

void FrmMain::open_later(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { load_encoded_text(file_commands_.open(path)); }, Qt::QueuedConnection);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    area_->closeAllSubWindows();
    event->accept();
}

} // namespace vq
