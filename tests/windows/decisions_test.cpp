// SPDX-License-Identifier: MIT
// Choices of docs/decisions.md, and sizes the windows keep, that no other test
// covers, each pinned where it shows.
#include "cipher/decoder.h"
#include "support/frame_fixture.h"
#include "windows/progress_bar.h"
#include "windows/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmapCache>
#include <QProcess>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

namespace vq {
namespace {

using test::FrameFixture;

class DecisionsTest : public FrameFixture {
protected:
    QMdiArea* area() const { return frame->findChild<QMdiArea*>(); }
};

// "Encode press order": the decode window comes forward with its encoded box
// empty, never holding the text it held before, and shows the encoding once
// the press has verified it.
TEST_F(DecisionsTest, TheDecodeWindowComesForwardEmptiedAndShowsTheVerifiedEncoding) {
    choose("decode_text");
    auto* decode = frame->findChild<QMdiSubWindow*>("frm_decode");
    ASSERT_NE(decode, nullptr);
    auto* txt_code = decode->findChild<TextBox*>("txt_code");
    txt_code->set_text(u"testo di prima");
    choose("isruz");
    ASSERT_NE(area()->activeSubWindow(), decode);

    std::vector<std::u16string> shown_on_activation;
    QObject::connect(area(), &QMdiArea::subWindowActivated, [&](QMdiSubWindow* window) {
        if (window == decode) {
            shown_on_activation.push_back(txt_code->text());
        }
    });
    choose("code_text");
    QMdiSubWindow* code = area()->activeSubWindow();
    ASSERT_EQ(code->objectName(), "frm_code");
    code->findChild<TextBox*>("txt_free")->set_text(u"ciao");
    code->findChild<QPushButton*>("cmd_code")->click();

    ASSERT_EQ(shown_on_activation.size(), 1u);
    EXPECT_EQ(shown_on_activation[0], u"");
    EXPECT_EQ(cipher_decode(txt_code->text()), u"ciao");
    EXPECT_EQ(area()->activeSubWindow(), decode);
}

// The help window (windows/frm_help.cpp, kOuterWidthTwips): at least 7365
// twips wide outside, its client area the fixed 7245 inside, whatever the
// border takes.
TEST_F(DecisionsTest, TheHelpWindowIsWideEnoughForItsClientArea) {
    choose("isruz");
    auto* help = frame->findChild<QMdiSubWindow*>("frm_help");
    ASSERT_NE(help, nullptr);
    EXPECT_GE(help->width(), twips(7365));
    EXPECT_EQ(help->widget()->width(), twips(7245));
    EXPECT_TRUE(help->rect().contains(help->widget()->geometry()));
    EXPECT_EQ(help->minimumWidth(), help->maximumWidth());
}

// Counts what the style is asked to draw of a progress bar.
class CountingStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        drawn += element == CE_ProgressBar;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int drawn = 0;
};

// "The progress bar": each fill is drawn by the style once, and shown from the
// kept picture after, so the empty and the full bar of every press cost no drawing.
TEST(ProgressBarDecision, DrawsEachFillOnce) {
    QPixmapCache::clear();
    auto* style = new CountingStyle; // the bar does not own its style
    ProgressBar bar;
    bar.setStyle(style);
    bar.resize(313, 17);
    bar.set_maximum(100);
    for (std::size_t value : {0, 100, 0, 100, 0, 100, 50}) {
        bar.set_value(value);
        bar.grab();
    }
    EXPECT_EQ(style->drawn, 3);
    bar.setStyle(nullptr);
    delete style;
}

// "Text boxes wrap anywhere": a paragraph over 4096 characters keeps its layout
// between paints, whether the program or the user puts it there; short ones do
// not hold on to theirs.
TEST(TextBoxDecision, LongParagraphsKeepTheirLayout) {
    TextBox box(QStringLiteral("box"), nullptr);
    box.resize(400, 200);
    box.show();
    const std::u16string long_line(5000, u'x');
    box.set_text(u"breve\r\n" + long_line + u"\r\nbreve");
    QTextBlock block = box.document()->firstBlock();
    EXPECT_FALSE(block.layout()->cacheEnabled());
    EXPECT_TRUE(block.next().layout()->cacheEnabled());
    EXPECT_FALSE(block.next().next().layout()->cacheEnabled());

    box.set_text(u"breve");
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(QString(5000, u'y'));
    EXPECT_TRUE(box.document()->firstBlock().layout()->cacheEnabled());
}

// The frame at start (FrmMain::show_at_start, kStartClient): on a screen that
// holds it, the frame opens with a client area of about 1000 × 650 pixels in
// the middle of the screen; on a smaller one it opens maximised. Each screen
// is given to a run of this program of its own.
TEST(FrameDecision, OpensAtItsSizeOrMaximisedOnASmallerScreen) {
    // Beside the test, so that the child can name the file relative to the
    // folder it shares with this process: the platform's options are split at
    // colons, which a Windows path has. The child does not stand in the
    // temporary folder itself, which Windows would keep from being removed for
    // as long as the child's process lingers after it ended.
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("frame-decision-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    const struct {
        int width, height;
        bool maximised;
    } screens[] = {{1600, 1000, false}, {1024, 700, true}, {800, 600, true}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, )"
                                  R"("height": %2, "logicalDpi": 96, "dpr": 1}]})")
                       .arg(screen.width)
                       .arg(screen.height)
                       .toUtf8());
        file.close();
        QProcess child;
        child.setWorkingDirectory(QDir::currentPath());
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=FrameDecision.DISABLED_ShowsTheFrameAtStart", "-platform",
                     "offscreen:configfile=" + QDir::current().relativeFilePath(config)});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        const auto shown = QRegularExpression("frame: maximised=(\\d) client=(\\d+)x(\\d+) "
                                              "centred=(\\d)")
                               .match(out);
        ASSERT_TRUE(shown.hasMatch()) << out.toStdString();
        EXPECT_EQ(shown.captured(1) == "1", screen.maximised);
        if (!screen.maximised) {
            EXPECT_EQ(shown.captured(2), "1000");
            EXPECT_EQ(shown.captured(3), "650");
            EXPECT_EQ(shown.captured(4), "1");
        }
    }
}

// Run by the test above, on the screen it gives.
TEST(FrameDecision, DISABLED_ShowsTheFrameAtStart) {
    test::FakePlatform platform;
    test::ScriptedDialogs dialogs;
    FastRandom random;
    VerificationState verification;
    FrmMain frame(dialogs, platform.services, random, verification, [] {});
    frame.show_at_start();
    QCoreApplication::processEvents();
    const QRect available = frame.screen()->availableGeometry();
    const QWidget* client = frame.findChild<QMdiArea*>();
    ASSERT_NE(client, nullptr);
    std::printf("frame: maximised=%d client=%dx%d centred=%d\n", frame.isMaximized() ? 1 : 0,
                client->width(), client->height(),
                (frame.frameGeometry().center() - available.center()).manhattanLength() <= 8 ? 1
                                                                                             : 0);
}

} // namespace
} // namespace vq
