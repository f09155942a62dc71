#include "studiodesk/AnimateSwitchMainOrClipUIWid.h"

#include "TestSuite.h"

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QSize kPage(200, 100);

QPixmap filled(const QColor &colour)
{
    QPixmap picture(kPage);
    picture.fill(colour);
    return picture;
}

// Rows from the top that show the clip picture (blue) in the middle column.
int clipRowsFromTop(const QImage &image)
{
    int rows = 0;
    while (rows < image.height() && image.pixelColor(kPage.width() / 2, rows) == QColor(Qt::blue))
        ++rows;
    return rows;
}

} // namespace

class TestAnimateSwitch : public QObject
{
    Q_OBJECT

private slots:
    void slidePosition_data();
    void slidePosition();
    void endReportsLastTargetOnce();
    void withoutPicturesShowsBackground();
};

void TestAnimateSwitch::slidePosition_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("msecs");
    QTest::addColumn<int>("clipRows");

    QTest::newRow("to clip, start: above the page") << 1 << 0 << 0;
    QTest::newRow("to clip, half way") << 1 << 250 << 50;
    QTest::newRow("to clip, three quarters") << 1 << 375 << 75;
    QTest::newRow("back, start: in place") << 0 << 0 << 100;
    QTest::newRow("back, half way") << 0 << 250 << 50;
    QTest::newRow("back, three quarters") << 0 << 375 << 25;
}

// The clip picture moves over the studio picture; the animation is held at
// a point of its run to look at one frame.
void TestAnimateSwitch::slidePosition()
{
    QFETCH(int, target);
    QFETCH(int, msecs);
    QFETCH(int, clipRows);

    AnimateSwitchMainOrClipUIWid slide;
    slide.resize(kPage);
    slide.setSwitchPixmaps(filled(Qt::red), filled(Qt::blue));
    slide.startSwitchAnimation(target);
    auto *animation = slide.findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    animation->pause();
    animation->setCurrentTime(msecs);

    const QImage frame = slide.grab().toImage();
    QCOMPARE(clipRowsFromTop(frame), clipRows);
    QCOMPARE(frame.pixelColor(kPage.width() / 2, kPage.height() - 1),
             clipRows == kPage.height() ? QColor(Qt::blue) : QColor(Qt::red));
}

// A second start during a slide changes only the target the end reports.
void TestAnimateSwitch::endReportsLastTargetOnce()
{
    AnimateSwitchMainOrClipUIWid slide;
    slide.resize(kPage);
    slide.setSwitchPixmaps(filled(Qt::red), filled(Qt::blue));
    QSignalSpy ended(&slide, &AnimateSwitchMainOrClipUIWid::sig_stopAnimationToTargetPage);

    slide.startSwitchAnimation(1);
    auto *animation = slide.findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    // A tenth into the slide; no event runs before the second start.
    animation->setCurrentTime(50);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    slide.startSwitchAnimation(0);
    QCOMPARE(animation->currentTime(), 50);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), 0);
    QTest::qWait(100);
    QCOMPARE(ended.count(), 1);

    // Ended: the clip picture is gone and both pictures are let go, so the
    // slide shows its background alone.
    const QImage idle = slide.grab().toImage();
    QCOMPARE(clipRowsFromTop(idle), 0);
    QCOMPARE(idle.pixelColor(10, 10), QColor(QStringLiteral("#E8EAED")));
}

void TestAnimateSwitch::withoutPicturesShowsBackground()
{
    AnimateSwitchMainOrClipUIWid slide;
    slide.resize(kPage);
    QSignalSpy ended(&slide, &AnimateSwitchMainOrClipUIWid::sig_stopAnimationToTargetPage);
    slide.startSwitchAnimation(1);
    QCOMPARE(slide.grab().toImage().pixelColor(10, 10), QColor(QStringLiteral("#E8EAED")));
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), 1);
}

OCUVI_TEST_CLASS(TestAnimateSwitch)
#include "tst_animateswitch.moc"
