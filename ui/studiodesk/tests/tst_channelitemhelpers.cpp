/*
 * Checks the parts a channel item is built from: tool bar layout, page turns by scrolling, the
 * transition thread, rectangle arithmetic, the thumbnail feed and the clip of a phone mirror. The
 * tool bar, rectangle and most feed tests are table-driven: a _data slot fills rows and the test
 * of the same name runs once for each. The other tests build their objects on the stack and walk
 * them through one sequence of calls, where a later check often relies on the state an earlier
 * call left. Only the transition tests involve a second thread, which they observe through signal
 * spies and the counters of a fake source.
 */
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelAirplayClip.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemGeometry.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelThumbnailFeed.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/DocumentPaging.h"
#include "DocumentPagingTestAccess.h"
#include "studiodesk/sceneshow/graphicspart/manageAnimateThread.h"

#include "ChannelItemTestAccess.h"
#include "capture/CFileBase.h"
#include "capture/CSSCaptureType.h"
#include "ChannelThumbnailFeedTestAccess.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>

namespace {

// An upper bound for the waits on the transition thread, not a delay: the QTRY macros poll while
// events are processed and go on as soon as their condition holds.
const int kChannelItemHelpersTimeoutMs = TestSuite::guardMs(30000);

// Remembers the transition steps handed to it, from whichever thread.
class SteppedSource : public CFileBase
{
public:
    // The rectangle is ignored and every step is accepted, so the tests see only how often and
    // with which step the source was called.
    bool processAnimation(uint step, QRect) override
    {
        ++steps;
        lastStep = int(step);
        return true;
    }

    // Atomic because the test polls these while the transition may be stepping the source from its
    // own thread.
    std::atomic<int> steps{0};
    // -1 means no step has arrived yet, which still passes the checks for a step below 100.
    std::atomic<int> lastStep{-1};
};

using Area = ChannelItemGeometry;

// The buttons that depend on the content. The test looks for each of them in every row, so a
// button missing from this list could show up on the wrong bar unnoticed. Maximise and
// bring-to-top are left out because they are checked separately for every row.
const QList<int> kBarButtons{Area::PreviousPage,       Area::NextPage,         Area::PlayPause,
                             Area::ProgressSlider,     Area::VolumeButton,     Area::LoopButton,
                             Area::SpeedButton,        Area::CameraSettingsButton, Area::ShowSourceButton,
                             Area::CircleShapeButton,  Area::RectShapeButton,  Area::AirPlayClipButton,
                             Area::AirPlaySettingsButton};

} // namespace

// Qt Test finds its tests through the private slots, so a new test must be declared there. A slot
// ending in _data only fills the table for its namesake. Since Q_OBJECT stands in a .cpp file, the
// .moc include at the end is needed to compile the generated code.
class TestChannelItemHelpers : public QObject
{
    Q_OBJECT

private slots:
    void toolBarCarriesTheControlsOfItsContent_data();
    void toolBarCarriesTheControlsOfItsContent();
    void scrollPastTheLastLineTurnsOnTheSecondStep();
    void transitionStepsItsOwnSourceAndLetsItGo();
    void transitionEndsOnceEitherWay();
    void transitionEndsOnTheWholeIncomingPicture();
    void viewChangesCarryTheRectangle_data();
    void viewChangesCarryTheRectangle();
    void maximiseAndMove_data();
    void maximiseAndMove();
    void thumbnailWaitsForItsSourceThenFetchesEachCall_data();
    void thumbnailWaitsForItsSourceThenFetchesEachCall();
    void thumbnailOncePerRequest_data();
    void thumbnailOncePerRequest();
    void thumbnailOfAShareWaitsForItsWindow();
    void airplayClipGivesBackTheSizeOnce();
};

void TestChannelItemHelpers::toolBarCarriesTheControlsOfItsContent_data()
{
    // Each row must stream its values in the order and exact type of these columns, hence the
    // int() around the source kinds. QFETCH later looks a column up by this name and type.
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("slideShow");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("windowHidden");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<bool>("mirrorSettings");

    // One page brings no paging buttons. 64 is the width of a bar without content buttons, and it
    // comes back in the rows below that fall back to that bar.
    QTest::newRow("picture") << int(SourceType::Picture) << 1 << false << true << false << 64 << QList<int>{} << true;
    QTest::newRow("local camera") << int(SourceType::LocalCamera) << 0 << false << true << false << 160
                                  << QList<int>{Area::CameraSettingsButton, Area::CircleShapeButton,
                                                Area::RectShapeButton} << true;
    // Four pages change nothing here: the bar equals that of the plain camera, so the source kind
    // wins over the page count.
    QTest::newRow("camera before pages") << int(SourceType::LocalCamera) << 4 << false << true << false << 160
                                         << QList<int>{Area::CameraSettingsButton, Area::CircleShapeButton,
                                                       Area::RectShapeButton} << true;
    QTest::newRow("document pages") << int(SourceType::MultiPageDocument) << 4 << false << true << false << 186
                                    << QList<int>{Area::PreviousPage, Area::NextPage} << true;
    // The page count is 0, so the slide show flag alone must bring the paging buttons, at the same
    // width of 186 as a paged document.
    QTest::newRow("slide show") << int(SourceType::SinglePageDocument) << 0 << true << true << false << 186
                                << QList<int>{Area::PreviousPage, Area::NextPage} << true;
    QTest::newRow("video") << int(SourceType::Video) << 0 << false << true << false << 262
                           << QList<int>{Area::PlayPause, Area::ProgressSlider, Area::VolumeButton,
                                         Area::LoopButton, Area::SpeedButton} << true;
    QTest::newRow("shown window") << int(SourceType::SharedWindow) << 0 << false << true << false << 176
                                  << QList<int>{Area::ShowSourceButton} << true;
    // Differs from the row above only in the hidden flag, which removes the button and takes the
    // width from 176 to 64.
    QTest::newRow("hidden window") << int(SourceType::SharedWindow) << 0 << false << true << true << 64
                                   << QList<int>{} << true;
    QTest::newRow("phone mirror") << int(SourceType::AndroidMirror) << 0 << false << true << false << 136
                                  << QList<int>{Area::AirPlayClipButton, Area::AirPlaySettingsButton} << true;
    // Without the mirror's own settings its bar is the default one, at the default width.
    QTest::newRow("phone mirror, its settings off") << int(SourceType::AndroidMirror) << 0 << false << true << false
                                                    << 64 << QList<int>{} << false;
    // The mirror settings are on in this row, so it is the source not being loaded that leaves the
    // default bar.
    QTest::newRow("phone mirror not loaded") << int(SourceType::AirPlayMirror) << 0 << false << false << false
                                             << 64 << QList<int>{} << true;
}

// Every bar has the maximise and bring-to-top buttons; the rest follow the content.
void TestChannelItemHelpers::toolBarCarriesTheControlsOfItsContent()
{
    QFETCH(int, sourceKind);
    QFETCH(int, pageCount);
    QFETCH(bool, slideShow);
    QFETCH(bool, loaded);
    QFETCH(bool, windowHidden);
    QFETCH(int, width);
    QFETCH(QList<int>, buttons);
    QFETCH(bool, mirrorSettings);
    ChannelItemGeometry::Content content;
    content.sourceKind = sourceKind;
    content.pageCount = pageCount;
    content.mirrorSettings = mirrorSettings;
    content.slideShow = slideShow;
    content.sourceLoaded = loaded;
    content.sharedWindowHidden = windowHidden;
    ChannelItemGeometry geometry;

    // Both rectangles are the same for every row, so a difference between bars can come only from
    // the content.
    geometry.layOut(QRectF(100, 100, 400, 200), QRectF(0, 0, 1280, 720), content);

    // The width is available from the content alone and from the finished layout. Both must agree,
    // or code that sizes by one and draws by the other would drift apart.
    QCOMPARE(ChannelItemGeometry::toolBarWidth(content), qreal(width));
    QCOMPARE(geometry.toolBarRect().width(), qreal(width));
    const ChannelItemGeometry::HitState state;
    QVERIFY(!geometry.controlRect(Area::MaximizeButton, state).isNull());
    QVERIFY(!geometry.controlRect(Area::BringToTopButton, state).isNull());
    for (int area : kBarButtons) {
        const QRectF rect = geometry.controlRect(area, state);
        // A null rectangle stands for an absent button. Comparing presence with the list in both
        // directions catches a missing button as well as one too many.
        QCOMPARE(!rect.isNull(), buttons.contains(area));
        // QRectF::contains answers false for a null rectangle, so absent buttons have to be
        // skipped.
        if (!rect.isNull())
            QVERIFY2(geometry.toolBarRect().contains(rect), qPrintable(QString::number(area)));
    }
}

// The neighbouring page is asked for once; the first step past the
// threshold arms the turn, the second turns. Pagers sharing the turns share
// both, so scrolling within another page asks for the neighbour again.
void TestChannelItemHelpers::scrollPastTheLastLineTurnsOnTheSecondStep()
{
    // The state both pagers share. It is declared before them and therefore destroyed after them.
    DocumentPaging::Turns turns;
    DocumentPaging paging(turns);
    // The current page is 1, so the turn expected below goes to page 2; -1 in turnTo means no
    // turn.
    paging.setPages(true, 1, 3);
    paging.setNeighbourPictures(QStringLiteral("prev.png"), QStringLiteral("next.png"));
    // Page 2000 high shown 500 high: each percent past 100 moves 15 pixels,
    // so 150 % lies past the threshold of 100 + 500 / 15.
    const DocumentPaging::Scroll armed = paging.scrollTo(150, false, 2000, 500);
    // The threshold is 100 + 500 / 15, about 133.3. The first step to 150 keeps its offset and
    // reports the neighbour's picture, but does not turn yet.
    QCOMPARE(armed.offset, 150);
    QCOMPARE(armed.neighbourPage, QStringLiteral("next.png"));
    QCOMPARE(armed.turnTo, -1);
    QVERIFY(!DocumentPagingTestAccess::isPageChangedByScroll(paging));

    // The very same call now gives another result, because the first one left the turn armed. The
    // neighbour's picture is not reported again.
    const DocumentPaging::Scroll turned = paging.scrollTo(150, false, 2000, 500);
    QCOMPARE(turned.turnTo, 2);
    QCOMPARE(turned.direction, 0);
    QCOMPARE(turned.offset, paging.scrollStep());
    QVERIFY(turned.neighbourPage.isEmpty());
    QVERIFY(DocumentPagingTestAccess::isPageChangedByScroll(paging));

    // 40 lies within the page, so the offset comes back unchanged. The step also resets the shared
    // state, which is why the first pager reports next.png again at 120, a value past 100 but
    // still short of the threshold.
    DocumentPaging other(turns);
    other.setPages(true, 0, 2);
    QCOMPARE(other.scrollTo(40, false, 2000, 500).offset, 40);
    QCOMPARE(paging.scrollTo(120, false, 2000, 500).neighbourPage, QStringLiteral("next.png"));
    QCOMPARE(paging.scrollTo(-50, false, 2000, 500).neighbourPage, QString());
}

// The thread reads no item: it steps the source it was started with and
// holds it no longer than the transition.
void TestChannelItemHelpers::transitionStepsItsOwnSourceAndLetsItGo()
{
    auto source = QSharedPointer<SteppedSource>::create();
    // A weak pointer does not keep the source alive, so it turns null only when the last owner has
    // let go.
    const QWeakPointer<SteppedSource> watch = source;
    manageAnimateThread animation;
    // The spy is connected before the start, so even a very short transition cannot signal
    // unnoticed.
    QSignalSpy finished(&animation, &manageAnimateThread::threadFinished);

    QVERIFY(animation.startAnimate(120, source));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kChannelItemHelpersTimeoutMs);
    QVERIFY(source->lastStep >= 100);
    // The first run has to be over before its steps are counted, or a late one would pass for a
    // step of the second run.
    animation.wait();

    // A short transition on a slow machine may end before its thread ran
    // once; a long one steps for sure, and starts over from the first steps,
    // not from the end the last one left.
    const int stepsBefore = source->steps;
    QVERIFY(animation.startAnimate(60000, source));
    QTRY_VERIFY_WITH_TIMEOUT(source->steps > stepsBefore, kChannelItemHelpersTimeoutMs);
    // The first run left 100 or more here, so a value below 100 can only come from the new run.
    QVERIFY(source->lastStep < 100);
    QVERIFY(animation.finishAnimate());
    // Read straight after finishAnimate(), so the closing step must have been drawn by the time
    // that call returns.
    QCOMPARE(int(source->lastStep), 100);
    animation.wait();
    // The test's own reference has to go first. After that only a reference still held by the
    // animation could keep the source alive and fail the check.
    source.reset();
    QVERIFY(watch.isNull());
}

// A forced stop is reported only for a running clock, and instead of the end;
// a restart over a running transition reports neither for the cut run.
void TestChannelItemHelpers::transitionEndsOnceEitherWay()
{
    auto source = QSharedPointer<SteppedSource>::create();
    manageAnimateThread animation;
    QSignalSpy finished(&animation, &manageAnimateThread::threadFinished);
    QSignalSpy cut(&animation, &manageAnimateThread::sig_ForceStopAnimationFinished);

    // Nothing has been started, so this stop must stay silent.
    animation.slot_forceStopAnimation();
    QCOMPARE(cut.count(), 0);

    QVERIFY(animation.startAnimate(60000, source));
    // Started over the running transition on purpose, with no stop or wait in between.
    QVERIFY(animation.startAnimate(60000, source));
    animation.slot_forceStopAnimation();
    animation.slot_forceStopAnimation();
    // Two starts and two stops give one signal: the restart reports nothing for the first run, and
    // the second stop finds no running clock. No events are processed before the count, so the
    // signal has to come from within the call.
    QCOMPARE(cut.count(), 1);
    QVERIFY(!animation.isAnimating());

    QVERIFY(animation.startAnimate(50, source));
    // Exactly one end signal in the whole test also shows that neither of the cut runs reported an
    // end.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kChannelItemHelpersTimeoutMs);
    QCOMPARE(cut.count(), 1);
    animation.wait();
}

// The end may come while the last run drawn was an early step (a busy
// interface thread skips the late ones): the end still draws the last step,
// once, and only after that run.
void TestChannelItemHelpers::transitionEndsOnTheWholeIncomingPicture()
{
    auto source = QSharedPointer<SteppedSource>::create();
    manageAnimateThread animation;
    QSignalSpy finished(&animation, &manageAnimateThread::threadFinished);
    // Long enough that the transition does not reach its end by itself while the test looks at an
    // early step.
    QVERIFY(animation.startAnimate(60000, source));
    QTRY_VERIFY_WITH_TIMEOUT(source->steps > 0, kChannelItemHelpersTimeoutMs);
    QVERIFY(source->lastStep < 100);

    // Calling the slot directly plays the end arriving while the last step drawn is still an early
    // one.
    animation.slotAnimateFinished();
    QCOMPARE(int(source->lastStep), 100);
    QCOMPARE(finished.count(), 1);
    // Taken after the closing step. The count must still be the same once the thread has ended, so
    // no late step can paint over the finished picture.
    const int steps = source->steps;
    animation.wait();
    QCOMPARE(int(source->steps), steps);
}

// Chooses the function a row exercises. The metatype declaration lets the test table store the
// value, and it has to come before the first addColumn with this type.
enum class ViewChange { Resize, IntoPortrait, IntoLandscape };
Q_DECLARE_METATYPE(ViewChange)

void TestChannelItemHelpers::viewChangesCarryTheRectangle_data()
{
    QTest::addColumn<ViewChange>("change");
    QTest::addColumn<QRect>("oldView");
    QTest::addColumn<QRect>("newView");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("expected");
    // The two views differ by 1000 - 504 = 496 in width, so the rows below shift by half of that,
    // 248. The heights are equal and y never changes.
    const QRect landscape(0, 0, 1000, 900);
    const QRect column(0, 0, 504, 900);
    // Both axes double, 800 to 1600 and 450 to 900, so position and size double too.
    QTest::newRow("zoom in") << ViewChange::Resize << QRect(0, 0, 800, 450) << QRect(0, 0, 1600, 900)
                             << QRectF(100, 50, 200, 100) << QRectF(200, 100, 400, 200);
    // Each axis has its own factor: 853 / 1280 turns 10 into 6.6640625, and 480 / 720 turns 10
    // into 20 / 3. Rounding to whole pixels would fail here and would add up over repeated
    // resizes.
    QTest::newRow("unrounded") << ViewChange::Resize << QRect(0, 0, 1280, 720) << QRect(0, 0, 853, 480)
                               << QRectF(10, 10, 100, 100) << QRectF(6.6640625, 20.0 / 3, 66.640625, 200.0 / 3);
    // 300 - 248 = 52, and the rectangle fits the column as it is.
    QTest::newRow("portrait, shifted by half") << ViewChange::IntoPortrait << landscape << column
                                               << QRectF(300, 10, 100, 50) << QRectF(52, 10, 100, 50);
    // 600 - 248 = 352 would put the right edge at 652, beyond 504, so x is pulled back to 504 -
    // 300 = 204 and the size is kept.
    QTest::newRow("portrait, kept inside") << ViewChange::IntoPortrait << landscape << column
                                           << QRectF(600, 10, 300, 200) << QRectF(204, 10, 300, 200);
    // 700 is wider than the column, so the width is cut to 504 at x 0. The height stays 200: the
    // aspect is given up here.
    QTest::newRow("portrait, narrowed") << ViewChange::IntoPortrait << landscape << column
                                        << QRectF(100, 10, 700, 200) << QRectF(0, 10, 504, 200);
    // 52 + 248 = 300, the exact way back from the first portrait row.
    QTest::newRow("landscape") << ViewChange::IntoLandscape << column << landscape << QRectF(52, 10, 100, 50)
                               << QRectF(300, 10, 100, 50);
}

void TestChannelItemHelpers::viewChangesCarryTheRectangle()
{
    QFETCH(ViewChange, change);
    QFETCH(QRect, oldView);
    QFETCH(QRect, newView);
    QFETCH(QRectF, rect);
    QFETCH(QRectF, expected);
    // Starts null, which no row expects, so an enumerator without its own case fails the
    // comparison.
    QRectF carried;
    switch (change) {
    case ViewChange::Resize: carried = ChannelItemGeometry::rescaled(rect, oldView, newView); break;
    case ViewChange::IntoPortrait: carried = ChannelItemGeometry::intoPortrait(rect, oldView, newView); break;
    case ViewChange::IntoLandscape: carried = ChannelItemGeometry::intoLandscape(rect, oldView, newView); break;
    }
    // QRectF compares approximately, so the thirds in the table need not match to the last bit.
    QCOMPARE(carried, expected);
}

// The two maximise values call the same function and differ in the visible area and the portrait
// flag.
enum class ItemMotion { Maximise, MaximisePortrait, Move };
Q_DECLARE_METATYPE(ItemMotion)

void TestChannelItemHelpers::maximiseAndMove_data()
{
    QTest::addColumn<ItemMotion>("motion");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("delta");   // a move's
    QTest::addColumn<QRectF>("expected");

    // The visible canvas is 1280 x 720, or a 405 x 720 column in portrait.
    const QPointF none;
    // Outside portrait the aspect is not kept: a 3:2 rectangle becomes the full 1280 x 720.
    QTest::newRow("maximised: the visible area") << ItemMotion::Maximise << QRectF(100, 50, 300, 200) << none
                                                 << QRectF(0, 0, 1280, 720);
    // The width grows by 405 / 360 = 1.125, so the height becomes 200 * 1.125 = 225 while y stays
    // at 100.
    QTest::newRow("portrait: full width, same aspect") << ItemMotion::MaximisePortrait << QRectF(0, 100, 360, 200)
                                                       << none << QRectF(0, 100, 405, 225);
    // Keeping the aspect would give 800 * 4.05 = 3240, so the height is limited to the visible
    // 720.
    QTest::newRow("portrait, very tall: the visible height") << ItemMotion::MaximisePortrait
                                                             << QRectF(50, 0, 100, 800) << none
                                                             << QRectF(0, 0, 405, 720);
    // The centre lies at -300 + 150 = -150. It is brought to the top edge at 0, which puts y at
    // -150, so half of the item stays visible.
    QTest::newRow("portrait, centre above: pulled down") << ItemMotion::MaximisePortrait << QRectF(0, -300, 405, 300)
                                                         << none << QRectF(0, -150, 405, 300);
    // The centre at 650 + 150 = 800 is below 720, so y becomes 720 - 150 = 570.
    QTest::newRow("portrait, centre below: pulled up") << ItemMotion::MaximisePortrait << QRectF(0, 650, 405, 300)
                                                       << none << QRectF(0, 570, 405, 300);
    QTest::newRow("move") << ItemMotion::Move << QRectF(100, 50, 300, 200) << QPointF(40, -20)
                          << QRectF(140, 30, 300, 200);
    // x would be -300 with the centre at -150. The centre is held at 0, so x ends at -150.
    QTest::newRow("move past the left: centre on the edge") << ItemMotion::Move << QRectF(100, 50, 300, 200)
                                                            << QPointF(-400, 0) << QRectF(-150, 50, 300, 200);
    // y would be 900 with the centre at 1000. The centre is held at 720, so y ends at 720 - 100 =
    // 620.
    QTest::newRow("move past the bottom") << ItemMotion::Move << QRectF(100, 500, 300, 200) << QPointF(0, 400)
                                          << QRectF(100, 620, 300, 200);
}

void TestChannelItemHelpers::maximiseAndMove()
{
    QFETCH(ItemMotion, motion);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, expected);
    QRectF carried;
    switch (motion) {
    case ItemMotion::Maximise: carried = ChannelItemGeometry::maximisedRect(rect, QRectF(0, 0, 1280, 720), false); break;
    case ItemMotion::MaximisePortrait:
        carried = ChannelItemGeometry::maximisedRect(rect, QRectF(0, 0, 405, 720), true);
        break;
    case ItemMotion::Move: carried = ChannelItemGeometry::movedRect(rect, delta, QSize(1280, 720)); break;
    }
    QCOMPARE(carried, expected);
}

// Each value stands for a sequence of feed calls made by the test below. Restored and Switched
// begin with the feed on, the others with it off.
enum class FeedStart { Restored, RestoredWhileOff, Switched, SwitchedAfterOff, StartedAfterOff, BackAfterOff };
Q_DECLARE_METATYPE(FeedStart)

void TestChannelItemHelpers::thumbnailWaitsForItsSourceThenFetchesEachCall_data()
{
    QTest::addColumn<FeedStart>("start");
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<int>("waitCalls");   // -1: never fetches
    QTest::newRow("local camera") << FeedStart::Restored << int(SourceType::LocalCamera) << 20;
    QTest::newRow("network camera") << FeedStart::Restored << int(SourceType::NetworkCamera) << 260;
    // Setting the wait does not turn a feed on that is off, so this row never fetches.
    QTest::newRow("restore keeps off") << FeedStart::RestoredWhileOff << int(SourceType::Video) << -1;
    // The wait for a network camera would be 260 calls; the restart replaces it with the short one
    // of 20.
    QTest::newRow("switch after network") << FeedStart::Switched << int(SourceType::NetworkCamera) << 20;
    // The same restart on a feed that is off must also turn it on.
    QTest::newRow("switch turns on") << FeedStart::SwitchedAfterOff << int(SourceType::Picture) << 20;
    // Off while a network camera connects or a camera is missing.
    QTest::newRow("network camera started") << FeedStart::StartedAfterOff << int(SourceType::NetworkCamera) << 260;
    QTest::newRow("camera came back") << FeedStart::BackAfterOff << int(SourceType::LocalCamera) << 20;
}

// A wait runs down one call at a time; once fetching, every call fetches.
void TestChannelItemHelpers::thumbnailWaitsForItsSourceThenFetchesEachCall()
{
    QFETCH(FeedStart, start);
    QFETCH(int, sourceKind);
    QFETCH(int, waitCalls);
    ChannelThumbnailFeed feed;
    // Switched off before the wait is set, so the rows also show what waitFor() does to a feed
    // that is off.
    if (start != FeedStart::Restored && start != FeedStart::Switched)
        feed.setEnabled(false);
    feed.waitFor(sourceKind);
    if (start == FeedStart::Switched || start == FeedStart::SwitchedAfterOff)
        feed.restart();
    if (start == FeedStart::StartedAfterOff)
        feed.requestAfterCameraStart();
    if (start == FeedStart::BackAfterOff)
        feed.requestAgain();
    // Counts the refused calls before the first fetch: with a wait of 20 the 21st call succeeds
    // and calls is 20. The limit of 300 lies above the longest wait of 260 and ends the loop for a
    // feed that never fetches.
    int calls = 0;
    while (calls < 300 && !feed.takeTurn())
        ++calls;
    QCOMPARE(calls, waitCalls < 0 ? 300 : waitCalls);
    // One more call after the loop tells a feed that keeps fetching from one that stays off.
    QCOMPARE(feed.takeTurn(), waitCalls >= 0);
}

enum class FeedRequest { Again, Now };
Q_DECLARE_METATYPE(FeedRequest)

void TestChannelItemHelpers::thumbnailOncePerRequest_data()
{
    QTest::addColumn<FeedRequest>("request");
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<int>("waitCalls");
    QTest::addColumn<bool>("sceneFollows");
    // requestAgain() takes no source kind, so the kind in this row is not passed on.
    QTest::newRow("camera state changed") << FeedRequest::Again << int(SourceType::LocalCamera) << 20 << true;
    QTest::newRow("asked for") << FeedRequest::Now << int(SourceType::Video) << 0 << false;
    // An explicit request does not skip the wait of a network camera, whereas the video above is
    // fetched on the first call.
    QTest::newRow("asked for a network camera") << FeedRequest::Now << int(SourceType::NetworkCamera) << 260 << false;
}

// A served request fetches nothing more until the next one; an explicit one
// leaves the scene's thumbnail to the picture after it.
void TestChannelItemHelpers::thumbnailOncePerRequest()
{
    QFETCH(FeedRequest, request);
    QFETCH(int, sourceKind);
    QFETCH(int, waitCalls);
    QFETCH(bool, sceneFollows);
    ChannelThumbnailFeed feed;
    feed.waitFor(SourceType::Picture);
    // Runs the first wait down. The loop has no limit and ends because a new feed is on and its
    // wait is finite.
    while (!feed.takeTurn()) {
    }
    QVERIFY(feed.sceneThumbnailFollows());
    feed.served();
    // 300 calls outlast even the longest wait, so this proves the feed is idle and not merely
    // waiting again.
    for (int call = 0; call < 300; ++call)
        QVERIFY(!feed.takeTurn());

    if (request == FeedRequest::Again)
        feed.requestAgain();
    else
        feed.requestNow(sourceKind);
    int calls = 0;
    while (calls < 300 && !feed.takeTurn())
        ++calls;
    QCOMPARE(calls, waitCalls);
    // Asking changes the answer: after an explicit request the first call returns false and the
    // next one true. An extra call before this line, even for logging, would break the check.
    QCOMPARE(feed.sceneThumbnailFollows(), sceneFollows);
    QVERIFY(feed.sceneThumbnailFollows());
    // The feed was fetching on each call until here; cancelling ends that at once.
    feed.cancel();
    QVERIFY(!feed.takeTurn());
}

// A shared window's tile waits for the window's picture: the placeholder a
// share hands before its first picture, or of a window gone, is none.
void TestChannelItemHelpers::thumbnailOfAShareWaitsForItsWindow()
{
    // Either capture technique: a window that gives no picture yet.
    for (const bool wgc : {false, true}) {
        CSSCaptureType share(901, 1, 0, SSCapture_Window, 0x7ffffff1, {}, wgc);
        ChannelThumbnailFeed feed;
        feed.requestNow(SourceType::SharedWindow);
        QImage picture;
        // No capture has been started yet, so there is nothing to fetch.
        QVERIFY(!feed.fetch(&share, this, false, picture));
        share.startCapture();
        QVERIFY(!feed.fetch(&share, this, false, picture));
        // The image is filled although fetch() returned false, so callers have to go by the result
        // and not by whether the image is null.
        QVERIFY(CSSCaptureType::isPlaceholder(picture));
        // Two failed fetches do not use the request up, so a later call can still deliver the
        // picture.
        QVERIFY(ChannelThumbnailFeedTestAccess::isWanted(feed));
    }
}

// Unclipping restores the remembered size about the current centre, once;
// a resize in between forgets it.
void TestChannelItemHelpers::airplayClipGivesBackTheSizeOnce()
{
    ChannelAirplayClip clip;
    // Nothing has been clipped yet, so there is no size to give back and the result is a null
    // rectangle.
    QVERIFY(clip.toggle(false, QRectF(0, 0, 640, 360)).isNull());

    const QRectF square = clip.toggle(true, QRectF(100, 100, 640, 360));
    // The centre of the 640 x 360 rectangle is (420, 280); a 240 square about it starts at (300,
    // 160).
    QCOMPARE(square, QRectF(300, 160, 240, 240));
    QCOMPARE(ChannelItemTestAccess::rememberedSize(clip), QSize(640, 360));
    // The square was moved by 10, so its centre is (430, 280) and the restored rectangle starts at
    // (430 - 320, 280 - 180) = (110, 100), not at the old position.
    QCOMPARE(clip.toggle(false, square.translated(10, 0)), QRectF(110, 100, 640, 360));
    QVERIFY(clip.toggle(false, square).isNull());

    // Clips anew so that there is a size to forget; without this the last check would pass even if
    // forget() did nothing.
    clip.toggle(true, QRectF(0, 0, 400, 300));
    clip.forget();
    QVERIFY(clip.toggle(false, square).isNull());
}

OCUVI_TEST_CLASS(TestChannelItemHelpers)
#include "tst_channelitemhelpers.moc"
