#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"

#include "TestSuite.h"
#include "platform/FontSubstitutes.h"

#include <QtTest>

class TestSubtitleTextPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placedAndFitted();
};

void TestSubtitleTextPath::initTestCase()
{
    FontSubstitutes::install();   // "Microsoft YaHei" as the studio draws it
}

// Widths come from the font in use, so the checks are relations, not pixels.
void TestSubtitleTextPath::placedAndFitted()
{
    const CurrentSceneSubtitleLayout layout(QSize(1280, 720));
    QCOMPARE(layout.subtitleBottomMargin(), 64.0);
    QCOMPARE(CurrentSceneSubtitleLayout(QSize(1920, 1080)).subtitleBottomMargin(), 96.0);
    QVERIFY(layout.subtitleTextPath(" \n ").isEmpty());
    QVERIFY(CurrentSceneSubtitleLayout(QSize(0, 0)).subtitleTextPath("Hello").isEmpty());

    const QRectF two = layout.subtitleTextPath("Hello there\nGeneral Kenobi").boundingRect();
    QCOMPARE(two.bottom(), 720.0 - 64.0);
    QVERIFY(qAbs(two.center().x() - 640.0) < 1.0);
    const QFontMetricsF metrics(layout.subtitleFont());
    QVERIFY(two.height() > metrics.lineSpacing() && two.height() < 2.5 * metrics.lineSpacing());

    // Three lines are laid out again: at most two remain.
    const QRectF three = layout.subtitleTextPath("one\ntwo\nthree").boundingRect();
    QVERIFY(three.height() < 2.5 * metrics.lineSpacing());
    QCOMPARE(three.bottom(), 720.0 - 64.0);

    // Far too long for one line: scaled down into the line width, still on the margin.
    const QRectF longLine = layout.subtitleTextPath(QString(400, 'W')).boundingRect();
    QVERIFY(longLine.width() <= layout.subtitleLineWidth() + 0.5);
    QVERIFY(longLine.height() < metrics.height());
    QCOMPARE(longLine.bottom(), 720.0 - 64.0);
    QVERIFY(qAbs(longLine.center().x() - 640.0) < 1.0);
}

OCUVI_TEST_CLASS(TestSubtitleTextPath)
#include "tst_subtitletextpath.moc"
