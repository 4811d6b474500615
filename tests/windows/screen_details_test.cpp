// SPDX-License-Identifier: MIT
#include "support/frame_fixture.h"
#include "windows/command_button.h"
#include "windows/picture_resources.h"
#include "windows/qt_dialogs.h"
#include "windows/window_texts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace vq {
namespace {

using test::FrameFixture;

class ScreenDetailsTest : public FrameFixture {
protected:
    // Every command button of the frame's windows, each window opened once.
    QList<CommandButton*> every_button() {
        choose("code_text");
        choose("decode_text");
        choose("isruz");
        choose("inf");
        return frame->findChildren<CommandButton*>();
    }
};

// The dotted focus frame lies around the caption's letters, never across them,
// on the low buttons ("TROVA", 17 pixels high) as on the others; and it stays
// inside the button.
TEST_F(ScreenDetailsTest, TheFocusFrameNeverCrossesTheCaption) {
    const QList<CommandButton*> buttons = every_button();
    ASSERT_GE(buttons.size(), 6);
    for (CommandButton* button : buttons) {
        const QString caption = button->text().remove(u'&');
        QRect ink = button->fontMetrics().tightBoundingRect(caption);
        ink.moveCenter(button->rect().center());
        const QRect focus = button->focus_frame();
        const std::string what = caption.toStdString();
        EXPECT_TRUE(focus.adjusted(1, 1, 0, 0).contains(ink)) << what;
        EXPECT_TRUE(button->rect().contains(focus.adjusted(0, 0, 1, 1))) << what;
    }
}

// "Visita il sito!!" leaves the button's edges and its focus frame clear.
TEST_F(ScreenDetailsTest, TheVisitCaptionLeavesRoomInsideItsButton) {
    every_button();
    auto* visit = test::child<CommandButton>(*about_window(), "Command1");
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(visit->text(), texts::about_visit_button());
    const int caption = visit->fontMetrics().horizontalAdvance(visit->text());
    EXPECT_LE(caption + 2 * 8, visit->width()) << caption << " of " << visit->width();
}

// Shown in a real message box, the address is one line of its own.
TEST(ScreenDetails, TheBrowserMessageKeepsTheAddressOnOneLine) {
    QtDialogs dialogs;
    int label_width = 0;
    QString shown;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &label_width, &shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            label_width = label->contentsRect().width();
            shown = label->text();
            box->accept();
        }
    });
    timer->start();
    dialogs.show_message(texts::browser_not_started());
    const QString address = QStringLiteral("https://quillet.example.org");
    EXPECT_TRUE(shown.endsWith(u'\n' + address));
    EXPECT_GE(label_width, QFontMetrics(QApplication::font()).horizontalAdvance(address));
}

// The 16 and 32 pixel icons keep 16 colours, one of them the transparent
// ground, and show the larger sizes' drawing: scaled down, the 256 pixel icon
// has the same pixels covered and about the same colours.
TEST(ScreenDetails, TheSmallIconsAreTheDrawingInSixteenColoursOnNoGround) {
    ensure_resources();
    // The package's largest icon, which the program itself does not carry.
    const QImage large = QImage(QStringLiteral(VQ_TEST_DATA "/../../resources/icons/"
                                                            "vorka-quillet-256.png"))
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(large.isNull());
    for (int size : {16, 32}) {
        const QImage icon(QStringLiteral(":/icons/vorka-quillet-%1.png").arg(size));
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.format(), QImage::Format_Indexed8) << size;
        EXPECT_LE(icon.colorCount(), 16) << size;
        const QImage reference =
            large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int coverage_differs = 0, colour_differs = 0, transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb got = icon.pixel(x, y), want = reference.pixel(x, y);
                transparent += qAlpha(got) == 0;
                if ((qAlpha(got) >= 128) != (qAlpha(want) >= 128)) {
                    ++coverage_differs;
                } else if (qAlpha(got) >= 128 && std::abs(qGray(got) - qGray(want)) > 64) {
                    ++colour_differs;
                }
            }
        }
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0) << size;
        EXPECT_GE(transparent, size * size / 4) << size;
        EXPECT_LE(coverage_differs, size * size / 20) << size;
        EXPECT_LE(colour_differs, size * size / 20) << size;
    }
}

} // namespace
} // namespace vq
