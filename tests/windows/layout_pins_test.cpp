// SPDX-License-Identifier: MIT
// Every control's place, size, font and colours, as the windows set them in
// twips, and each window's tab order and first focus. Controls are found by
// their object names.
#include "support/frame_fixture.h"
#include "windows/twips.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include <variant>
#include <vector>

namespace vq {
namespace {

using test::FrameFixture;

// A colour that a control is given: one of the system's colours, or a fixed one.
using Wanted = std::variant<QPalette::ColorRole, QColor>;

struct Colour {
    QPalette::ColorRole shown_as; // the role in the control's own palette
    Wanted wanted;
};

struct Font {
    // Empty: no font of its own; the control shows the application's font.
    const char* family;
    double points;
    bool bold;
};
constexpr Font kDefaultFont{nullptr, 0, false};
constexpr Font sans(double points, bool bold = false) {
    return {"MS Sans Serif", points, bold};
}

struct Control {
    const char* name;
    int index;   // which of a control array, or -1
    QRect twips; // left, top, width, height; inside its frame box, if it has one
    Font font;
    std::vector<Colour> colours;
};

struct Window {
    const char* menu_item; // what opens it
    const char* name;
    QSize client_twips;
    QPoint place_twips; // in the frame's client area
    std::vector<Control> controls;
};

const QColor kBlack(Qt::black);
constexpr auto kHighlight = QPalette::Highlight;

// The four child windows, each control where it is pinned. Where the program differs on purpose,
// the entry says so and docs/decisions.md gives the reason.
const std::vector<Window>& pinned_windows() {
    static const std::vector<Window> windows = {
        {"code_text",
         "frm_code",
         {7080, 4260},
         {210, 1155},
         {
             // Light text on a dark ground: the ground in the colour of menu text,
             // the text in that of a window's background.
             {"txt_free",
              -1,
              {0, 0, 6975, 3495},
              sans(9.75),
              {{QPalette::Base, QPalette::WindowText}, {QPalette::Text, QPalette::Base}}},
             {"cmd_code", -1, {-120, 3600, 7215, 615}, kDefaultFont, {}},
         }},
        {"decode_text",
         "frm_decode",
         {7035, 8085},
         {7725, 1065},
         {
             // Inverted: a window's background colour on the colour of window text.
             {"txt_code",
              -1,
              {0, 0, 6975, 3495},
              sans(9.75),
              {{QPalette::Base, QPalette::Text}, {QPalette::Text, QPalette::Base}}},
             {"cmd_code", -1, {-120, 3600, 7215, 615}, kDefaultFont, {}},
             {"Label1",
              -1,
              {-120, 4200, 6975, 375},
              sans(12),
              {{QPalette::WindowText, kHighlight}}},
             {"txt_free",
              -1,
              {0, 4560, 6975, 3495},
              sans(9.75),
              {{QPalette::Base, QPalette::Text}, {QPalette::Text, QPalette::Base}}},
         }},
        {"isruz",
         "frm_help",
         {7245, 3405},
         {45, 330},
         {
             {"Frame2", -1, {120, 360, 2175, 2655}, sans(8.25), {}},
             {"Text2", -1, {120, 360, 1935, 285}, sans(8.25), {}},
             {"Command1", -1, {120, 720, 1935, 255}, sans(8.25), {}},
             {"Label1", -1, {120, 1080, 1935, 255}, sans(8.25), {}},
             {"lista", -1, {120, 1440, 1935, 1035}, sans(8.25), {}},
             {"Frame1", -1, {2640, 360, 4455, 2655}, sans(8.25), {}},
             {"txt_guida",
              -1,
              {120, 240, 4215, 2295},
              sans(9.75),
              {{QPalette::Base, QPalette::ToolTipBase}, {QPalette::Text, QPalette::ToolTipText}}},
         }},
        {"inf",
         "frmAbout",
         {5655, 4755},
         {2490, 2475},
         {
             // Sized to its 32 × 32 picture.
             {"picIcon", -1, {240, 360, 480, 480}, sans(8.25, true), {}},
             {"Label1",
              -1,
              {1080, 360, 615, 255},
              sans(8.25, true),
              {{QPalette::WindowText, QPalette::WindowText}}},
             {"Label2",
              -1,
              {1680, 360, 975, 255},
              sans(8.25, true),
              {{QPalette::WindowText, kHighlight}}},
             {"lblVersion", -1, {1050, 780, 3885, 225}, sans(8.25), {}},
             {"lblDescription",
              -1,
              {1050, 1125, 3885, 570},
              sans(8.25),
              {{QPalette::WindowText, kBlack}}},
             {"lblDisclaimer",
              -1,
              {255, 2040, 5190, 825},
              sans(8.25),
              {{QPalette::WindowText, kBlack}}},
             // 3900 wide, not 3975: clear of "Visita il sito!!" (docs/decisions.md).
             {"Label3", -1, {240, 3000, 3900, 1065}, sans(8.25), {{QPalette::WindowText, kBlack}}},
             {"Command1", -1, {4200, 3043, 1335, 615}, sans(8.25), {}},
             {"cmdOK", -1, {600, 4200, 1260, 345}, sans(8.25), {}},
             {"cmdSysInfo", -1, {3600, 4200, 1245, 345}, sans(8.25), {}},
             // The separators: 2 pixels high, past the right edge, in the colour of
             // an active title bar.
             {"Line1", 0, {0, 1920, 5760, 30}, sans(8.25, true), {{QPalette::Window, kHighlight}}},
             {"Line1", 1, {0, 3840, 5760, 30}, sans(8.25, true), {{QPalette::Window, kHighlight}}},
             {"Line1", 2, {0, 2880, 5760, 30}, sans(8.25, true), {{QPalette::Window, kHighlight}}},
         }},
    };
    return windows;
}

class LayoutPinsTest : public FrameFixture {
protected:
    QMdiSubWindow* open(const Window& window) {
        choose(window.menu_item);
        return frame->findChild<QMdiSubWindow*>(window.name);
    }
    static QWidget* find(QWidget* window, const Control& control) {
        for (auto* w : window->findChildren<QWidget*>(control.name)) {
            if (control.index < 0 || w->property("index").toInt() == control.index) {
                return w;
            }
        }
        return nullptr;
    }
    static QColor system_colour(const Wanted& wanted) {
        if (const auto* role = std::get_if<QPalette::ColorRole>(&wanted)) {
            return QApplication::palette().color(QPalette::Active, *role);
        }
        return std::get<QColor>(wanted);
    }
};

TEST_F(LayoutPinsTest, EveryControlStandsWherePinned) {
    for (const Window& window : pinned_windows()) {
        QMdiSubWindow* child = open(window);
        ASSERT_NE(child, nullptr) << window.name;
        EXPECT_EQ(child->widget()->size(),
                  twips_size(window.client_twips.width(), window.client_twips.height()))
            << window.name;
        EXPECT_EQ(child->pos(), twips_point(window.place_twips.x(), window.place_twips.y()))
            << window.name;
        for (const Control& control : window.controls) {
            SCOPED_TRACE(std::string(window.name) + "." + control.name + " " +
                         std::to_string(control.index));
            QWidget* widget = find(child, control);
            ASSERT_NE(widget, nullptr);
            const QRect& t = control.twips;
            EXPECT_EQ(widget->geometry(), twips_rect(t.x(), t.y(), t.width(), t.height()));
            if (control.font.family == nullptr) {
                EXPECT_FALSE(widget->testAttribute(Qt::WA_SetFont));
                EXPECT_EQ(widget->font(), QApplication::font());
            } else {
                EXPECT_EQ(widget->font().family(), control.font.family);
                EXPECT_EQ(widget->font().pointSizeF(), control.font.points);
                EXPECT_EQ(widget->font().bold(), control.font.bold);
            }
            for (const Colour& colour : control.colours) {
                for (auto group : {QPalette::Active, QPalette::Inactive}) {
                    EXPECT_EQ(widget->palette().color(group, colour.shown_as).name(),
                              system_colour(colour.wanted).name())
                        << "role " << colour.shown_as << " group " << group;
                }
            }
        }
    }
}

TEST_F(LayoutPinsTest, TheBarRunsAlongTheFramesBottomEdgeAtEveryWidth) {
    auto* bar = frame->findChild<QWidget*>("ProgressBar1");
    ASSERT_NE(bar, nullptr);
    for (int width : {1100, 640}) {
        frame->resize(width, 700);
        QWidget* client = frame->centralWidget();
        ASSERT_EQ(bar->parentWidget(), client);
        EXPECT_EQ(bar->geometry(),
                  QRect(0, client->height() - twips(255), client->width(), twips(255)))
            << width;
        EXPECT_EQ(client->width(), frame->width()) << width;
    }
}

// The order in which Tab walks a window's controls, from the one that has the
// focus when the window opens.
TEST_F(LayoutPinsTest, TabOrderAndFirstFocus) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const struct {
        const char* menu_item;
        const char* window;
        std::vector<const char*> order;
    } cases[] = {
        {"code_text", "frm_code", {"txt_free", "cmd_code"}},
        {"decode_text", "frm_decode", {"txt_code", "cmd_code", "txt_free"}},
        {"isruz", "frm_help", {"Command1", "Text2", "lista", "txt_guida"}},
        {"inf", "frmAbout", {"cmdOK", "picIcon", "cmdSysInfo", "Command1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        choose(c.menu_item);
        auto* window = frame->findChild<QMdiSubWindow*>(c.window);
        ASSERT_NE(window, nullptr);
        QStringList walked;
        for (std::size_t step = 0; step < c.order.size(); ++step) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << step;
            EXPECT_TRUE(window->isAncestorOf(focused)) << step;
            walked.append(focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QStringList order;
        for (const char* name : c.order) {
            order.append(QString::fromLatin1(name));
        }
        EXPECT_EQ(walked.join(' ').toStdString(), order.join(' ').toStdString());
        window->close();
        settle();
    }
}

} // namespace
} // namespace vq
