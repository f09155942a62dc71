/*
 * Checks the countdown overlay over a recording area: when it signals, when it goes away and what
 * it paints. A mask is either shown and left to run in real time, or stepped by hand through
 * slotTimer, in one case with a clock the test sets itself. Masks are heap-allocated children of a
 * scene widget and watched through QPointer, so a null pointer means the mask has been deleted.
 * The signal spies are attached before the mask is shown, so no early signal can be missed.
 */
#include "studiodesk/recordmanager/maskWidget.h"

#include "TestSuite.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class TestCountdownMask : public QObject
{
    Q_OBJECT

private slots:
    void closeBeforeStartIsSilent();
    void startSignalledOnceThenGone_data();
    void startSignalledOnceThenGone();
    void lastTickDeletesWithoutSignal();
    void framesFollowTheClockNotTheTicks();
    void pictureRect_data();
    void pictureRect();
    void nullMaskPaintsNothing();
};

void TestCountdownMask::closeBeforeStartIsSilent()
{
    QWidget scene;
    scene.resize(918, 522);
    QPointer<maskWidget> mask = new maskWidget(&scene, false, false);
    QSignalSpy start(mask.data(), &maskWidget::startRecord);
    mask->setMaskRect(scene.rect());
    scene.show();
    mask->show();
    // 300 ms is far short of the 2000 ms before which the next test allows no start signal, so the
    // close falls inside the countdown.
    QTest::qWait(300);
    mask->closeMask();
    QTRY_VERIFY(mask.isNull());
    // Gone, it sends nothing more: its timers stopped and went with it.
    QCoreApplication::processEvents();
    QCOMPARE(start.count(), 0);
}

void TestCountdownMask::startSignalledOnceThenGone_data()
{
    QTest::addColumn<bool>("continuing");
    QTest::newRow("new recording") << false;
    QTest::newRow("continue") << true;
}

void TestCountdownMask::startSignalledOnceThenGone()
{
    QFETCH(bool, continuing);
    QWidget scene;
    scene.resize(918, 522);
    QPointer<maskWidget> mask = new maskWidget(&scene, true, continuing);
    QSignalSpy start(mask.data(), &maskWidget::startRecord);
    QSignalSpy resume(mask.data(), &maskWidget::continueRecord);
    QElapsedTimer clock;
    mask->setMaskRect(scene.rect());
    scene.show();
    mask->show();
    clock.start();
    // Summing both spies ends the wait on whichever signal comes first. The exact counts are
    // compared only after the mask is gone, so a second or wrong signal sent later would still
    // fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(start.count() + resume.count() == 1, 5000);
    QVERIFY(clock.elapsed() >= 2000);
    // The signal comes while the mask still exists; deletion follows later.
    QVERIFY(mask);
    QTRY_VERIFY_WITH_TIMEOUT(mask.isNull(), 10000);
    QCOMPARE(start.count(), continuing ? 0 : 1);
    QCOMPARE(resume.count(), continuing ? 1 : 0);
}

void TestCountdownMask::lastTickDeletesWithoutSignal()
{
    QWidget scene;
    QPointer<maskWidget> mask = new maskWidget(&scene, false, false);
    QSignalSpy start(mask.data(), &maskWidget::startRecord);
    // Makes 78 ticks, 1 to 78; the call after the loop is the 79th, the one that ends the
    // countdown. The mask is never shown here.
    for (int tick = 1; tick < 79; ++tick)
        mask->slotTimer();
    // Deferred deletions are delivered by force, so a mask that had already asked for its deletion
    // would be null at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mask);
    mask->slotTimer();
    QTRY_VERIFY(mask.isNull());
    QCOMPARE(start.count(), 0);
}

// An interface thread kept busy ticks seldom: the countdown still ends, and
// gives its cue, when its clock says so.
void TestCountdownMask::framesFollowTheClockNotTheTicks()
{
    QWidget scene;
    scene.resize(918, 522);
    QPointer<maskWidget> mask = new maskWidget(&scene, false, false);
    qint64 now = 0;
    // The lambda reads the local variable by reference, so each assignment to it moves the mask's
    // time without waiting.
    mask->setElapsedClock([&now] { return now; });
    QSignalSpy start(mask.data(), &maskWidget::startRecord);
    QSignalSpy ended(mask.data(), &maskWidget::countdownEnded);
    mask->setMaskRect(scene.rect());
    scene.show();
    mask->show();

    now = 1000;
    mask->slotTimer();
    QCOMPARE(start.count(), 0);
    now = 2100;
    mask->slotTimer();
    QCOMPARE(start.count(), 1);
    // 3001 / 38 gives 78 whole frames, one short of the end; 3002 is exactly 79 x 38, so one more
    // millisecond finishes the countdown.
    now = 3001;   // 78 frames of 38 ms
    mask->slotTimer();
    QCOMPARE(ended.count(), 0);
    now = 3002;
    mask->slotTimer();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(start.count(), 1);
    QTRY_VERIFY(mask.isNull());
}

void TestCountdownMask::pictureRect_data()
{
    QTest::addColumn<QSize>("mask");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("design size") << QSize(918, 522) << QSize(191, 201);
    QTest::newRow("twice") << QSize(1836, 1044) << QSize(382, 402);
    // Doubling only the width leaves the picture at its design size, so it keeps its proportions.
    QTest::newRow("wide") << QSize(1836, 522) << QSize(191, 201);
}

void TestCountdownMask::pictureRect()
{
    QFETCH(QSize, mask);
    QFETCH(QSize, picture);
    const QRect drawn = maskWidget::pictureRect(QRect(QPoint(0, 0), mask));
    QCOMPARE(drawn.size(), picture);
    // Dividing by 10 compares the centres in bands of ten pixels, which absorbs rounding: 458 and
    // 459 both give 45.
    QCOMPARE(drawn.center().x() / 10, (mask.width() / 2) / 10);
    QCOMPARE(drawn.center().y() / 10, (mask.height() / 2) / 10);
}

void TestCountdownMask::nullMaskPaintsNothing()
{
    QWidget scene;
    scene.resize(918, 522);
    QPointer<maskWidget> mask = new maskWidget(&scene, false, false);
    mask->setGeometry(scene.rect());
    for (int tick = 0; tick < 20; ++tick)
        mask->slotTimer();   // a frame with the drawing
    QImage image(mask->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren leaves out the window background, so pixels that stay transparent show that the
    // mask itself painted nothing. (459, 261) is the middle of 918 x 522.
    mask->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixel(459, 261), qRgba(0, 0, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgba(0, 0, 0, 0));

    mask->setMaskRect(scene.rect());
    image.fill(Qt::transparent);
    mask->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(image.pixel(5, 5)), 100);
    QVERIFY(image.pixel(459, 261) != image.pixel(5, 5));   // the countdown picture

    QSignalSpy start(mask.data(), &maskWidget::startRecord);
    // With the rectangle null again the mask has nothing to paint, yet its countdown must still
    // run and give the start signal.
    mask->setMaskRect(QRect());
    scene.show();
    mask->show();
    QTRY_COMPARE_WITH_TIMEOUT(start.count(), 1, 5000);
    mask->closeMask();
    QTRY_VERIFY(mask.isNull());
}

OCUVI_TEST_CLASS(TestCountdownMask)
#include "tst_countdownmask.moc"
