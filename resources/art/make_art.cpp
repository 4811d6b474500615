// SPDX-License-Identifier: MIT
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>

// The icon in 16 colours, as the icon of a classic desktop program: one
// transparent entry for the background, and the fifteen colours that cover most
// of the drawing, every other opaque pixel mapped onto the nearest of them. A
// pixel at least half covered by the drawing is opaque.
QImage sixteen_colours(const QImage& im) {
    // Only pixels with alpha of at least 128 are counted, keyed by colour with alpha dropped, so
    // one colour at different coverages counts as one.
    QHash<QRgb, int> counts;
    for (int y = 0; y < im.height(); ++y) {
        for (int x = 0; x < im.width(); ++x) {
            const QRgb c = im.pixel(x, y);
            if (qAlpha(c) >= 128) {
                ++counts[qRgb(qRed(c), qGreen(c), qBlue(c))];
            }
        }
    }
    QList<QRgb> colours = counts.keys();
    // Most frequent first; ties go to the smaller colour value, so the table comes out the same on
    // every run.
    std::sort(colours.begin(), colours.end(), [&](QRgb a, QRgb b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    colours.resize(std::min<qsizetype>(colours.size(), 15));
    // Entry 0 is transparent, so there are at most 16 entries: with 40 distinct colours, the 15
    // commonest follow it.
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    table.append(colours);
    QImage out(im.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < im.height(); ++y) {
        for (int x = 0; x < im.width(); ++x) {
            const QRgb c = im.pixel(x, y);
            // A pixel under half coverage stays at entry 0; any other pixel takes the entry at the
            // smallest squared RGB distance, the first one on a tie, since the comparison is
            // strict.
            int best = 0;
            if (qAlpha(c) >= 128) {
                int nearest = INT_MAX;
                for (int i = 1; i < table.size(); ++i) {
                    const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                              db = qBlue(c) - qBlue(table[i]);
                    if (dr * dr + dg * dg + db * db < nearest) {
                        nearest = dr * dr + dg * dg + db * db;
                        best = i;
                    }
                }
            }
            out.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return out;
}

// Background: a deep blue-violet gradient with faint rows of cipher-like glyphs
// and a soft quill-shaped swirl. Icon: a quill over a sealed envelope.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QImage bg(1024, 768, QImage::Format_RGB32);
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 1024, 768);
    g.setColorAt(0, QColor(18, 24, 64));
    g.setColorAt(0.55, QColor(48, 30, 96));
    g.setColorAt(1, QColor(12, 60, 88));
    p.fillRect(bg.rect(), g);
    QFont f("DejaVu Sans Mono");
    f.setPixelSize(18);
    p.setFont(f);
    const QString glyphs = QString::fromUtf8(
        "ù4O,wSFeU/v£2ò'X?k) "
        "E1IKhZ&6ipRJnL_WozBc5*Y%!arxCDìQyf+0.sèéq;H$mtPbNdÜ9#8g3V:(uA°à=MGlT@<>7j-&-[]{}^");
    // A fixed seed gives the same glyphs, alphas and offsets on every run.
    QRandomGenerator rng(1441);
    // Rows 28 pixels apart starting at y 22 give 27 rows down the 768-pixel height.
    for (int y = 22; y < 768; y += 28) {
        QString line;
        for (int i = 0; i < 100; ++i)
            line += glyphs[int(rng.bounded(glyphs.size()))];
        // Alpha runs from 18 to 39 to keep the glyphs faint; each row starts 0 to 39 pixels left
        // of the edge.
        const int alpha = 18 + int(rng.bounded(22));
        p.setPen(QColor(190, 200, 255, alpha));
        p.drawText(-int(rng.bounded(40)), y, line);
    }
    // A warm glow centred at (700, 330) fades to nothing at radius 420 and is laid over the whole
    // picture.
    QRadialGradient glow(700, 330, 420);
    glow.setColorAt(0, QColor(255, 220, 140, 70));
    glow.setColorAt(1, QColor(255, 220, 140, 0));
    p.fillRect(bg.rect(), glow);
    QPainterPath quill;
    // Three curves bring the outline back to its start at (430, 620).
    quill.moveTo(430, 620);
    quill.cubicTo(520, 460, 700, 250, 900, 110);
    quill.cubicTo(860, 260, 760, 420, 560, 560);
    quill.cubicTo(520, 585, 470, 605, 430, 620);
    p.setPen(QPen(QColor(255, 236, 190, 150), 2));
    p.setBrush(QColor(255, 236, 190, 45));
    p.drawPath(quill);
    p.setPen(QPen(QColor(255, 236, 190, 120), 1.5));
    // 26 barbs are spaced along the line from (430, 620) toward (900, 110); their horizontal reach
    // shrinks from 60 to about 22 pixels as t grows.
    for (int i = 0; i < 26; ++i) {
        const double t = i / 26.0;
        const QPointF a(430 + t * 470, 620 - t * 510);
        p.drawLine(a, a + QPointF(60 - 40 * t, 40 - 10 * t));
    }
    QFont title("DejaVu Serif");
    title.setPixelSize(64);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(QColor(255, 240, 210, 110));
    p.drawText(QRect(0, 640, 1000, 100), Qt::AlignRight | Qt::AlignVCenter, "Vorka Quillet");
    p.end();
    // argv[1] is the picture's path, saved as JPEG at quality 82; argv[2] is the folder for the
    // icons.
    bg.save(argv[1], "JPEG", 82);

    auto icon = [](int s) {
        QImage im(s, s, QImage::Format_ARGB32);
        im.fill(Qt::transparent);
        QPainter q(&im);
        q.setRenderHint(QPainter::Antialiasing);
        // The icon is drawn on a 32-unit grid scaled to the size s, so every size has the same
        // shapes.
        q.scale(s / 32.0, s / 32.0);
        q.setPen(QPen(QColor(20, 30, 80), 1.5));
        q.setBrush(QColor(250, 245, 225));
        q.drawRect(QRectF(2.5, 12.5, 22, 15));
        q.drawLine(QPointF(2.5, 12.5), QPointF(13.5, 21));
        q.drawLine(QPointF(24.5, 12.5), QPointF(13.5, 21));
        q.setBrush(QColor(200, 30, 30));
        q.setPen(Qt::NoPen);
        q.drawEllipse(QPointF(13.5, 21), 3, 3);
        QPainterPath quill;
        quill.moveTo(14, 26);
        quill.cubicTo(17, 18, 23, 8, 30, 2);
        quill.cubicTo(29, 9, 25, 17, 17, 24);
        quill.closeSubpath();
        q.setBrush(QColor(90, 60, 170));
        q.setPen(QPen(QColor(30, 20, 80), 1));
        q.drawPath(quill);
        q.end();
        return im;
    };
    for (int s : {16, 32, 48, 64, 128, 256}) {
        QImage im = icon(s);
        // Sizes 16 and 32 are cut to 16 colours; the larger sizes keep full colour and alpha.
        if (s <= 32) {
            im = sixteen_colours(im);
        }
        // Each size is saved as its own PNG, with the size in the file name.
        im.save(QString("%1/vorka-quillet-%2.png").arg(argv[2]).arg(s));
    }
}
