#include "windows/frm_main.h"

#include "windows/background_area.h"
#include "windows/frm_about.h"
#include "windows/frm_code.h"
#include "windows/frm_decode.h"
#include "windows/frm_help.h"
#include "windows/resources.h"
#include "windows/text_box.h"
#include "windows/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vq {

namespace {

// Designed places of the child windows in the frame's client area.
constexpr QPoint kCodePlace{210, 1155};
constexpr QPoint kDecodePlace{7725, 1065};
constexpr QPoint kHelpPlace{45, 330};
constexpr QPoint kAboutPlace{2490, 2475};

// The client area that holds the encode and decode windows side by side.
constexpr QSize kStartClient{1000, 650};

// What a screen reader tells of the progress bar, which shows no text.
const QString kBarName = QStringLiteral("Avanzamento");
const QString kBarDescription =
    QStringLiteral("Quanta parte del testo è già stata codificata o decodificata");

} // namespace

FrmMain::FrmMain(ToolkitServices& toolkit, PlatformServices& platform, RandomSource& random)
    : toolkit_(toolkit), platform_(platform), random_(random), area_(new BackgroundArea),
      bar_(new ProgressBar), file_commands_(toolkit, *this, verification_, random_) {
    ensure_resources();
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("VORKA QUILLET cripta di tutto!! "));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/vorka-quillet-16.png"));
    icon.addFile(QStringLiteral(":/icons/vorka-quillet-32.png"));
    setWindowIcon(icon);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    bar_->setFixedHeight(twips(255));
    bar_->setAccessibleName(kBarName);
    bar_->setAccessibleDescription(kBarDescription);
    layout->addWidget(bar_);
    setCentralWidget(central);

    create_menus();
    MDIForm_Load();
}

FrmMain::~FrmMain() {
    // The child windows go while the frame is whole, so that what they do on the
    // way out finds it; a window that was closed is already gone.
    for (QMdiSubWindow* child : area_->findChildren<QMdiSubWindow*>()) {
        delete child;
    }
}

FrmCode* FrmMain::frm_code() const {
    return frm_code_;
}
FrmDecode* FrmMain::frm_decode() const {
    return frm_decode_;
}
FrmHelp* FrmMain::frm_help() const {
    return frm_help_;
}
FrmAbout* FrmMain::frmAbout() const {
    return frm_about_;
}

void FrmMain::MDIForm_Load() {
    verification_.verification_pending = false;
}

void FrmMain::create_menus() {
    // Captions are shown as written: no access keys, no shortcuts, no separators.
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
    QMenu* file = add_menu("endprog", QStringLiteral("File"));
    add_item(file, "mnuapri", QStringLiteral("Apri un file"), &FrmMain::mnuapri_Click);
    mnusav_ = add_item(file, "mnusav", QStringLiteral("Salva in un file"), &FrmMain::mnusav_Click);
    mnusav_->setEnabled(false);
    add_item(file, "end_prog", QStringLiteral("Esci dal programma"), &FrmMain::end_prog_Click);
    QMenu* options = add_menu("opz_mnu", QStringLiteral("Opzioni code/decode"));
    add_item(options, "code_text", QStringLiteral("Codifica un testo"), &FrmMain::code_text_Click);
    add_item(options, "decode_text", QStringLiteral("Decodifica un testo"),
             &FrmMain::decode_text_Click);
    QMenu* info = add_menu("info", QStringLiteral("?"));
    add_item(info, "isruz", QStringLiteral("Istruzioni per l'uso"), &FrmMain::isruz_Click);
    add_item(info, "inf", QStringLiteral("Ma parliamo del programmatore..."), &FrmMain::inf_Click);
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
    } else {
        ref->showNormal();
    }
    area_->setActiveSubWindow(ref);
    ref->raise();
    return *ref;
}

void FrmMain::code_text_Click() {
    show_child(frm_code_, kCodePlace, *this);
}
void FrmMain::decode_text_Click() {
    show_child(frm_decode_, kDecodePlace, *this);
}
void FrmMain::isruz_Click() {
    show_child(frm_help_, kHelpPlace, toolkit_);
}
void FrmMain::inf_Click() {
    show_child(frm_about_, kAboutPlace, toolkit_, platform_);
}

FrmDecode& FrmMain::show_decode_window() {
    return show_child(frm_decode_, kDecodePlace, *this);
}

FrmDecode& FrmMain::decode_window() {
    if (frm_decode_ == nullptr) {
        return show_decode_window();
    }
    return *frm_decode_;
}

void FrmMain::forget_code_window(const FrmCode* window) {
    if (frm_code_ == window) {
        frm_code_ = nullptr;
    }
}

void FrmMain::set_saving_enabled(bool enabled) {
    mnusav_->setEnabled(enabled);
}

void FrmMain::mnuapri_Click() {
    file_commands_.mnuapri_Click();
}
void FrmMain::mnusav_Click() {
    file_commands_.mnusav_Click();
}
void FrmMain::end_prog_Click() {
    toolkit_.end_program();
}

std::u16string FrmMain::encoded_text() {
    return frm_decode_ != nullptr ? frm_decode_->txt_code()->text() : std::u16string();
}

void FrmMain::load_encoded_text(std::u16string_view text) {
    decode_window().txt_code()->set_text(text);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    area_->closeAllSubWindows();
    event->accept();
}

} // namespace vq
