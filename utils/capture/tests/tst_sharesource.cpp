/*
 * Drives share sources against a live desktop: it opens windows of known colour, starts a source
 * on a monitor or window, and judges the pictures that getImg hands back. Sources with the same
 * scene and target share one ScreenShareCapture, which is found through the main window it hangs
 * below. Until a capture is started, and again after it is closed or cleared, a source answers
 * with a placeholder picture. Pictures come from another thread, so most checks poll until they
 * hold. The tests share the main window's address in the settings and the cursor switch, and a
 * test must end its captures before the next begins.
 */
#include "CSSCaptureType.h"
#include "grabwindow/CMonitorCapture.h"
#include "grabwindow/CWindowCapture.h"
#include "MessageCapture.h"
#include "ScreenShareCapture.h"
#include "SettingsDataManager.h"
#include "ShareTestWindows.h"
#include "TestSuite.h"

#include <QCursor>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using ShareTestWindows::areaIs;
using ShareTestWindows::colourWindow;

// Milliseconds, as an upper bound only: the QTRY macros poll and go on as soon as the condition
// holds, so a passing test seldom waits this long.
constexpr int kTimeout = 15000;

// Starts from a null picture, so a source that delivers nothing yields null and not an earlier
// picture.
QImage grab(CSSCaptureType &source)
{
    QImage picture;
    source.getImg(picture);
    return picture;
}

// A null picture counts as not uniform, so a polling test cannot pass before a picture arrives.
// QColor::rgb() reports full opacity, so only red, green and blue are compared.
bool isUniform(const QImage &picture, const QColor &colour)
{
    if (picture.isNull())
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y).rgb() != colour.rgb())
                return false;
        }
    }
    return true;
}

// QImage's comparison also looks at the format, so the file is converted to the RGBA8888 that the
// sources deliver; otherwise equal pixels could still compare as different.
QImage placeholder(const QString &language)
{
    return QImage(CSSCaptureType::placeholderPath(language)).convertToFormat(QImage::Format_RGBA8888);
}

// Either language passes, because the tests do not set one. A null picture would match a
// placeholder that failed to load; placeholderPath checks that both files do load.
bool isPlaceholder(const QImage &picture)
{
    return picture == placeholder(QStringLiteral("en")) || picture == placeholder(QStringLiteral("zh"));
}

// A share source that counts the output changes it is given, and those that
// reach it on a thread other than its own.
class OutputProbe : public CSSCaptureType
{
public:
    using CSSCaptureType::CSSCaptureType;
    int changes = 0;
    QSize lastSize;
    // Atomic because it is raised precisely when the call comes from a foreign thread, while the
    // test's thread may be reading it.
    std::atomic<int> offThread{0};

    void changeOutput(int width, int height, const QRect &visible) override
    {
        // thread() is the thread the source belongs to as a QObject, the one its queued slots run
        // on.
        if (QThread::currentThread() != thread())
            ++offThread;
        ++changes;
        lastSize = QSize(width, height);
        CSSCaptureType::changeOutput(width, height, visible);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot it is named after, and init runs again before each row.
class TestShareSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void placeholderPath_data();
    void placeholderPath();
    void oneCapturePerSceneAndTarget_data();
    void oneCapturePerSceneAndTarget();
    void closingUsers();
    void mainWindowGone();
    void placeholderUntilStarted();
    void missingMonitorGivesBlack();
    void windowShareFollowsTheWindow();
    void outputReappliedOnStarted_data();
    void outputReappliedOnStarted();
    void excludedWindowsAreFilled();
    void closeWhileAnotherThreadFetches();
    void startedAndDeletedInALoop();
    void cursorSwitchReadPerPicture();
    void timedGrabs();

private:
    // Searches the whole tree below the main window, so a capture with another parent is not
    // counted; mainWindowGone makes one of those.
    QList<ScreenShareCapture *> captures() const;

    std::unique_ptr<QWidget> m_mainWindow;
};

void TestShareSource::initTestCase()
{
    // The captures hang below the studio's main window.
    m_mainWindow = std::make_unique<QWidget>();
    // The address is stored as a plain number, which does not notice when the widget is destroyed.
    // The widget therefore has to live until cleanupTestCase sets the number back to 0.
    SettingsDataManager::Instance()->setMainWndPtr(quint64(reinterpret_cast<quintptr>(m_mainWindow.get())));
}

void TestShareSource::cleanupTestCase()
{
    SettingsDataManager::Instance()->setMainWndPtr(0);
    CSSCaptureType::setDrawCursorForScreenShare(true);
}

void TestShareSource::init()
{
    CSSCaptureType::setDrawCursorForScreenShare(false);
    // Parks the pointer ten pixels from the right and bottom edges of the 1920 by 1080 screen the
    // tests expect, clear of the test windows.
    QCursor::setPos(1910, 1070);
    // Fails here if the test before left a capture behind, since a leftover would upset the counts
    // and could be joined by a new source.
    QVERIFY(captures().isEmpty());
}

QList<ScreenShareCapture *> TestShareSource::captures() const
{
    return m_mainWindow->findChildren<ScreenShareCapture *>();
}

// Only the exact string "zh" selects the Chinese picture; regional forms and the empty string fall
// to the English one.
void TestShareSource::placeholderPath_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");

    const QString zh = QStringLiteral(":/others/images/shareapphiding_zh.png");
    const QString en = QStringLiteral(":/others/images/shareapphiding_en.png");
    QTest::newRow("zh") << "zh" << zh;
    QTest::newRow("zh-tw") << "zh-tw" << en;
    QTest::newRow("zh_CN") << "zh_CN" << en;
    QTest::newRow("en") << "en" << en;
    QTest::newRow("empty") << "" << en;
}

void TestShareSource::placeholderPath()
{
    QFETCH(QString, language);
    QFETCH(QString, path);
    QCOMPARE(CSSCaptureType::placeholderPath(language), path);
    QVERIFY(!placeholder(language).isNull());
}

void TestShareSource::oneCapturePerSceneAndTarget_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("secondScene");
    QTest::addColumn<int>("expected");

    QTest::newRow("one scene, one monitor") << int(SSCapture_Screen) << 3 << 1;
    QTest::newRow("two scenes, one monitor") << int(SSCapture_Screen) << 4 << 2;
    QTest::newRow("one scene, one window") << int(SSCapture_Window) << 3 << 1;
    QTest::newRow("two scenes, one window") << int(SSCapture_Window) << 4 << 2;
}

void TestShareSource::oneCapturePerSceneAndTarget()
{
    QFETCH(int, mode);
    QFETCH(int, secondScene);
    QFETCH(int, expected);

    const auto window = colourWindow(Qt::darkCyan, QRect(50, 50, 80, 60));
    const quint64 wid = window->winId();
    const _SSCaptureMode shareMode = _SSCaptureMode(mode);
    // Set up before the sources, because the messages counted below are logged while they are
    // constructed.
    MessageCapture log;
    CSSCaptureType first(3, 1, 0, shareMode, wid, {}, false);
    CSSCaptureType second(secondScene, 2, 0, shareMode, wid, {}, false);

    QCOMPARE(captures().size(), expected);
    // The key is made of mode, scene and target. Window 77 in scene 3 gives "window:3_77", while a
    // monitor share gives "screen:3_0" and leaves the window id out, although it is passed here
    // too.
    const QString joined = (mode == SSCapture_Window ? QStringLiteral("window:3_") + QString::number(wid)
                                                     : QStringLiteral("screen:3_0"))
        + QStringLiteral(" already in capture list");
    QCOMPARE(log.count(joined), expected == 1 ? 1 : 0);
    // The type is logged once per capture made, so a source that joins an existing capture adds no
    // line.
    QCOMPARE(log.count(mode == SSCapture_Window ? "share Type: WINDOW" : "share Type: SCREEN"), expected);
}

// The settings keep the main window's address; once that window is gone the
// capture must not take the stale address as its parent.
void TestShareSource::mainWindowGone()
{
    auto gone = std::make_unique<QWidget>();
    SettingsDataManager::Instance()->setMainWndPtr(quint64(reinterpret_cast<quintptr>(gone.get())));
    gone.reset();
    {
        CSSCaptureType source(5, 1, 0, SSCapture_Screen, 0, {}, false);
        QVERIFY(source.startCapture());
        // Any picture will do, the placeholder included: the point is that a capture can be built
        // and started with the stale address in the settings.
        QVERIFY(!grab(source).isNull());
    }
    SettingsDataManager::Instance()->setMainWndPtr(quint64(reinterpret_cast<quintptr>(m_mainWindow.get())));
}

void TestShareSource::closingUsers()
{
    MessageCapture log;
    auto first = std::make_unique<CSSCaptureType>(3, 1, 0, SSCapture_Screen, 0, QList<QWidget *>(), false);
    auto second = std::make_unique<CSSCaptureType>(3, 2, 0, SSCapture_Screen, 0, QList<QWidget *>(), false);
    QVERIFY(second->startCapture());

    QVERIFY(first->close());
    // The second source still uses the capture, so closing the first must leave it in place.
    QCOMPARE(captures().size(), 1);
    QVERIFY2(!first->startCapture(), "a closed source has no capture");
    QVERIFY(isPlaceholder(grab(*first)));
    QTRY_COMPARE_WITH_TIMEOUT(grab(*second).size(), QSize(1920, 1080), kTimeout);

    QVERIFY(second->close());
    QVERIFY(captures().isEmpty());
    // Two closes but one removal: the capture leaves the list with its last user.
    QCOMPARE(log.count(" remove from maplist"), 1);

    QVERIFY2(!second->close(), "closing twice");
    QCOMPARE(log.count("sscapture cap wid: [3_0] not in maplist... "), 1);
    second.reset();
    // Only the second source has been destroyed so far; the first is still alive and must answer
    // without a capture.
    QCOMPARE(log.count("CSSCaptureType::~CSSCaptureType()"), 1);
    QVERIFY(isPlaceholder(grab(*first)));
}

void TestShareSource::placeholderUntilStarted()
{
    CSSCaptureType source(6, 1, 0, SSCapture_Screen, 0, {}, false);
    QVERIFY(isPlaceholder(grab(source)));
    QVERIFY(source.hideState());

    QVERIFY(source.startCapture());
    QTRY_COMPARE_WITH_TIMEOUT(grab(source).size(), QSize(1920, 1080), kTimeout);
    QVERIFY(!source.hideState());

    source.clearImage();
    // Checked without polling, as the placeholder has to be back at the very next grab.
    QVERIFY(isPlaceholder(grab(source)));
    QVERIFY(source.hideState());
}

void TestShareSource::missingMonitorGivesBlack()
{
    MessageCapture log;
    CSSCaptureType source(6, 1, 7, SSCapture_Screen, 0, {}, false);
    QCOMPARE(log.count("[ScreenShareCapture::ScreenShareCapture]monitor not exist!"), 1);
    QVERIFY(source.startCapture());

    // No polling here: the black picture is ready as soon as the start returns.
    const QImage picture = grab(source);
    QCOMPARE(picture.size(), QSize(1280, 720));
    QCOMPARE(picture.format(), QImage::Format_RGBA8888);
    QVERIFY(isUniform(picture, QColor(0, 0, 0, 255)));
}

void TestShareSource::windowShareFollowsTheWindow()
{
    const QColor colour(20, 180, 60);
    auto window = colourWindow(colour, QRect(200, 150, 160, 120));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    CSSCaptureType source(7, 1, 0, SSCapture_Window, window->winId(), {}, false);
    QCOMPARE(captures().size(), 1);
    // Attached before the start, so that a report made early on would be seen as well.
    QSignalSpy notFound(captures().first(), &ScreenShareCapture::WndNotFound);
    QVERIFY(source.startCapture());

    // The whole picture must have the colour, so any desktop around the window would fail this.
    QTRY_VERIFY_WITH_TIMEOUT(isUniform(grab(source), colour), kTimeout);
    QVERIFY(!source.hideState());
    QVERIFY(notFound.isEmpty());

    window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaceholder(grab(source)), kTimeout);
    QVERIFY(source.hideState());
    QVERIFY(!notFound.isEmpty());
}

void TestShareSource::outputReappliedOnStarted_data()
{
    QTest::addColumn<QSize>("output");
    QTest::addColumn<int>("changes");

    // The count includes the direct call in the test: 2 means the size was applied once more on
    // started, 1 that a size with a zero side was not.
    QTest::newRow("both sides") << QSize(1280, 720) << 2;
    QTest::newRow("zero width") << QSize(0, 720) << 1;
    QTest::newRow("zero height") << QSize(1280, 0) << 1;
}

void TestShareSource::outputReappliedOnStarted()
{
    QFETCH(QSize, output);
    QFETCH(int, changes);

    OutputProbe source(8, 1, 0, SSCapture_Screen, 0, {}, false);
    source.changeOutput(output.width(), output.height(), QRect());
    QCOMPARE(captures().size(), 1);
    // The capture's worker announces its first picture from its own thread.
    ScreenShareCapture *capture = captures().first();
    // The source was never started, so this is a signal sent by hand. After the join the queued
    // handler is still waiting; it runs once the polling below processes events. A handler run
    // directly would show up in offThread.
    std::thread([capture] { emit capture->started(); }).join();
    QTRY_COMPARE(source.changes, changes);
    QCOMPARE(source.lastSize, output);
    QCOMPARE(source.offThread.load(), 0);
}

// Sources deleted before, around and after their capture's first picture:
// the started handler either runs on the source's thread or not at all.
void TestShareSource::startedAndDeletedInALoop()
{
    constexpr int kRounds = 40;
    // Milliseconds for rounds 0, 1 and 2 of every four; the fourth waits for a condition, so 40
    // rounds give each case ten turns.
    const int waits[] = {0, 5, 40};
    int offThread = 0;
    for (int round = 0; round < kRounds; ++round) {
        // A scene number of its own per round keeps a source from joining a capture that is still
        // going away.
        auto source = std::make_unique<OutputProbe>(100 + round, 1, 0, SSCapture_Screen, 0, QList<QWidget *>(), false);
        source->changeOutput(640, 360, QRect());
        QVERIFY(source->startCapture());
        // Every fourth source lives until its capture has started.
        if (round % 4 == 3)
            QTRY_VERIFY_WITH_TIMEOUT(source->changes > 1, kTimeout);
        else
            QTest::qWait(waits[round % 4]);
        offThread += source->offThread;
        source.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(captures().isEmpty(), kTimeout);
    QCOMPARE(offThread, 0);
}

void TestShareSource::excludedWindowsAreFilled()
{
    const QColor green(0, 200, 0);
    const QColor blue(0, 0, 220);
    const QRect greenArea(300, 300, 200, 160);
    const QRect blueArea(700, 300, 200, 160);
    auto excluded = colourWindow(green, greenArea);
    auto shown = colourWindow(blue, blueArea);
    QVERIFY(QTest::qWaitForWindowExposed(excluded.get()));
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    CSSCaptureType source(9, 1, 0, SSCapture_Screen, 0, {excluded.get()}, false);
    QVERIFY(source.startCapture());
    // Waiting for the blue window first proves that a real screen picture has arrived, so the
    // black area checked next is the filled window.
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grab(source), blueArea, blue), kTimeout);
    QVERIFY(areaIs(grab(source), greenArea, Qt::black));

    source.updateExcludedWids({quint64(shown->winId())});
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grab(source), blueArea, Qt::black), kTimeout);

    // An empty list keeps what was excluded; a few frames later nothing changed.
    source.updateExcludedWids({});
    // A fixed wait, since nothing is meant to change and there is no condition to poll for.
    QTest::qWait(400);
    QVERIFY(areaIs(grab(source), blueArea, Qt::black));
    // Still black although the update named only the other window: windows excluded at
    // construction stay excluded.
    QVERIFY(areaIs(grab(source), greenArea, Qt::black));
}

void TestShareSource::closeWhileAnotherThreadFetches()
{
    auto first = std::make_unique<CSSCaptureType>(10, 1, 0, SSCapture_Screen, 0, QList<QWidget *>(), false);
    auto second = std::make_unique<CSSCaptureType>(10, 2, 0, SSCapture_Screen, 0, QList<QWidget *>(), false);
    QVERIFY(first->startCapture());
    QTRY_COMPARE_WITH_TIMEOUT(grab(*first).size(), QSize(1920, 1080), kTimeout);

    std::atomic<bool> running{true};
    std::atomic<int> fetched{0};
    // A bare pointer, so the source has to outlive the fetching thread; it is closed below but
    // destroyed only after the join.
    CSSCaptureType *fetching = first.get();
    std::thread fetcher([&] {
        while (running) {
            QImage picture;
            fetching->getImg(picture);
            if (!picture.isNull())
                ++fetched;
        }
    });
    // Makes sure the closes fall into a loop that is already fetching.
    QTRY_VERIFY_WITH_TIMEOUT(fetched > 10, kTimeout);
    second->close();
    first->close();
    const int afterClose = fetched;
    // More than ten further pictures show that the fetching thread neither hangs nor comes away
    // empty once the capture is gone.
    QTRY_VERIFY_WITH_TIMEOUT(fetched > afterClose + 10, kTimeout);
    running = false;
    fetcher.join();

    QVERIFY(isPlaceholder(grab(*first)));
    QTRY_VERIFY_WITH_TIMEOUT(captures().isEmpty(), kTimeout);
}

void TestShareSource::cursorSwitchReadPerPicture()
{
    const QColor colour(230, 230, 40);
    auto window = colourWindow(colour, QRect(400, 400, 120, 120));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    CSSCaptureType source(11, 1, 0, SSCapture_Window, window->winId(), {}, false);
    QVERIFY(source.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT(isUniform(grab(source), colour), kTimeout);

    // Forty pixels inside the window's left and top edges, so a drawn cursor breaks the uniform
    // colour. The switch is flipped with the capture running, without a restart.
    QCursor::setPos(440, 440);
    CSSCaptureType::setDrawCursorForScreenShare(true);
    // The null check is needed because isUniform is also false for a null picture.
    QTRY_VERIFY_WITH_TIMEOUT(!isUniform(grab(source), colour) && !grab(source).isNull(), kTimeout);
    CSSCaptureType::setDrawCursorForScreenShare(false);
    QTRY_VERIFY_WITH_TIMEOUT(isUniform(grab(source), colour), kTimeout);
}

// The timed capturers: a start needs open and refuses a running timer; the
// window capturer paints the application's windows into their union.
void TestShareSource::timedGrabs()
{
    const QColor mainColour(200, 40, 40);
    const QColor dialogColour(40, 40, 200);
    auto mainWindow = colourWindow(mainColour, QRect(100, 100, 200, 100));
    auto dialog = colourWindow(dialogColour, QRect(400, 300, 100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    CWindowCapture windows(mainWindow->winId(), 30);
    QVERIFY(!windows.startCapture());
    QVERIFY(windows.open());
    QVERIFY(windows.startCapture());
    QVERIFY(!windows.startCapture());
    QImage picture;
    // The union runs from (100, 100) to (500, 400), hence 400 by 300. The main window lands at (0,
    // 0) in it and the dialog at (300, 200). The comma fetches a new picture on each poll.
    QTRY_VERIFY_WITH_TIMEOUT((windows.getImg(picture), picture.size() == QSize(400, 300)), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT((windows.getImg(picture), areaIs(picture, QRect(0, 0, 200, 100), mainColour)
                              && areaIs(picture, QRect(300, 200, 100, 100), dialogColour)),
                             kTimeout);
    // This point is right of the main window and above the dialog, so it shows the fill between
    // the windows.
    QCOMPARE(picture.pixelColor(350, 50), QColor(QStringLiteral("#5A8BD2")));
    QVERIFY(windows.stopCapture());

    CMonitorCapture monitor(0, 30);
    QVERIFY(monitor.open());
    QVERIFY(monitor.startCapture());
    QTRY_VERIFY_WITH_TIMEOUT((monitor.getImg(picture), areaIs(picture, QRect(400, 300, 100, 100), dialogColour)),
                             kTimeout);
    // Opening a monitor that is not there succeeds; only the start reports it.
    CMonitorCapture missing(5, 30);
    QVERIFY(missing.open());
    QVERIFY(!missing.startCapture());
}

OCUVI_TEST_CLASS(TestShareSource)
#include "tst_sharesource.moc"
