/*
 * Runs the screen-share capturer on X servers and checks which technique is chosen and what
 * picture it yields. makeCapture turns a wanted technique into a set of server abilities and
 * returns a capturer if that technique was really picked; a test then starts it and polls
 * grabCapture until coloured windows appear at known places. Pictures change asynchronously, so a
 * retrying check comes first and plain checks follow once it has passed. The tests share
 * process-wide state, namely the cursor switch, the language setting and the FrameWorker threads,
 * which init and cleanup keep from leaking between them.
 */
#include "DWMScreenCapture.h"
#include "DesktopComposer.h"
#include "DisplaySwitch.h"
#include "MessageCapture.h"
#include "PrivateXServer.h"
#include "ScreenShareCapture.h"
#include "ShareTestWindows.h"
#include "TestSuite.h"
#include "VyoSettings.h"
#include "grabwindow/CursorDrawSwitch.h"
#include "grabwindow/XcbScreenGrabber.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

// Both types are cells of Qt Test data tables, which store values as QVariant; without these
// declarations addColumn and QFETCH would not compile for them.
Q_DECLARE_METATYPE(ShareTechnique)
Q_DECLARE_METATYPE(X11CaptureSupport)

namespace {

using ShareTestWindows::areaIs;
using ShareTestWindows::colourWindow;
using ShareTestWindows::recolour;

// Milliseconds, as an upper bound: the QTRY macros go on as soon as their condition holds, so a
// large value costs time in failing runs alone.
constexpr int kTechniqueTimeout = 15000;

// Four bools in a row can be swapped without the compiler noticing; the order is MIT-SHM, DAMAGE,
// XFIXES, Composite.
X11CaptureSupport support(bool shm, bool damage, bool xfixes, bool composite)
{
    X11CaptureSupport offered;
    // Set for the whole helper; the case of no connection is written as a default-made
    // X11CaptureSupport instead.
    offered.connected = true;
    offered.shm = shm;
    offered.damage = damage;
    offered.xfixes = xfixes;
    offered.composite = composite;
    return offered;
}

// What each technique needs of the server, for a live run under Xvfb.
X11CaptureSupport supportFor(ShareTechnique technique)
{
    // Abilities are withheld on purpose: without DAMAGE the choice drops from the session to the
    // composed desktop, and without Composite it drops on to the per-grab copy. The same steps
    // appear as rows in chooseTechnique_data.
    switch (technique) {
    case ShareTechnique::Session:
        return support(true, true, true, true);
    case ShareTechnique::Composed:
        return support(true, false, true, true);
    default:
        return support(true, false, true, false);
    }
}

// The result of grabImage is dropped, so callers judge by the picture alone. It starts null on
// each call, hence a null return means that this grab delivered nothing, not that an older picture
// was lost.
QImage grabCapture(ScreenShareCapture &capture)
{
    QImage picture;
    capture.grabImage(picture);
    return picture;
}

// The threads of this process with a name, as the system lists them.
int threadsNamed(const QString &name)
{
    // Reads the Linux proc folder, with one entry per thread. The comm file ends in a newline,
    // hence the trim, and the kernel keeps at most 15 characters of a name, which FrameWorker with
    // its 11 fits.
    int count = 0;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        // A thread may end between the listing and this open; the open then fails and the thread
        // is simply not counted.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8())
            ++count;
    }
    return count;
}

// Returns null when the capturer settled on another technique, so callers must check the pointer
// before use. A window id of 0 goes with the screen mode, where no window is picked.
std::unique_ptr<ScreenShareCapture> makeCapture(ShareTechnique technique, int mode, quint64 window = 0,
                                                int screen = 0, const QList<QWidget *> &excluded = {})
{
    ScreenShareCaptureParams params;
    params.screenIndex = screen;
    params.captureMode = mode;
    params.windowId = window;
    params.excludedWidgets = excluded;
    params.allowGraphicsCapture = technique == ShareTechnique::Session;
    // The abilities are handed in here instead of being asked of the server, so one server can
    // serve the tests of several techniques.
    params.offered = supportFor(technique);
    auto capture = std::make_unique<ScreenShareCapture>(params);
    // This sees the choice made at construction. A later startCapture can still fall back to
    // another technique, as bareServerGivesPerGrabCopy shows.
    if (capture->technique() != technique)
        return nullptr;
    return capture;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, with init and
// cleanup around each row, so no row may count on what an earlier one left behind.
class TestShareTechniques : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chooseTechnique_data();
    void chooseTechnique();
    void bareServerGivesPerGrabCopy();
    void monitorPictures_data();
    void monitorPictures();
    void windowPictures_data();
    void windowPictures();
    void stopPausesUntilNextStart_data();
    void stopPausesUntilNextStart();
    void composedLeavesExcludedOut();
    void composedDesktopUnderEverything();
    void rootGrabsFillExcluded_data();
    void rootGrabsFillExcluded();
    void composedPlaceholder_data();
    void composedPlaceholder();
    void renderRecord_data();
    void renderRecord();
    void composedRestartAndOutput();

private:
    // Invalid when the setting did not exist before the test; cleanup reads that as an order to
    // remove it.
    QVariant m_tempLanguage;
};

void TestShareTechniques::init()
{
    // A pointer drawn inside a checked area would spoil its single colour.
    CursorDrawSwitch::instance().setEnabled(false);
    m_tempLanguage = VyoSettings::instance()->getSettings(QStringLiteral("tempLanguage"));
}

void TestShareTechniques::cleanup()
{
    CursorDrawSwitch::instance().setEnabled(true);
    // A setting that was absent is removed, not written back as an invalid value, so later readers
    // still find it unset.
    if (m_tempLanguage.isValid())
        VyoSettings::instance()->setSettings(QStringLiteral("tempLanguage"), m_tempLanguage);
    else
        VyoSettings::instance()->removeSettings(QStringLiteral("tempLanguage"));
    // The test's capturers are locals and already destroyed here, but their threads may take a
    // moment to end. One left over would upset the exact thread counts in
    // composedRestartAndOutput.
    QTRY_COMPARE_WITH_TIMEOUT(threadsNamed(QStringLiteral("FrameWorker")), 0, kTechniqueTimeout);
}

void TestShareTechniques::chooseTechnique_data()
{
    QTest::addColumn<X11CaptureSupport>("offered");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<ShareTechnique>("technique");

    // The first row offers everything; the next three each take away one condition of the session
    // and land on the composed desktop. The row without Composite also withdraws permission, so
    // both the session and the composed desktop are closed. Permission does not help where there
    // is no connection.
    QTest::newRow("allowed, all") << support(true, true, true, true) << true << ShareTechnique::Session;
    QTest::newRow("allowed, no DAMAGE") << support(true, false, true, true) << true << ShareTechnique::Composed;
    QTest::newRow("allowed, no MIT-SHM") << support(false, true, true, true) << true << ShareTechnique::Composed;
    QTest::newRow("not allowed") << support(true, true, true, true) << false << ShareTechnique::Composed;
    QTest::newRow("no Composite") << support(true, true, true, false) << false << ShareTechnique::PerGrab;
    QTest::newRow("no connection") << X11CaptureSupport() << true << ShareTechnique::None;
}

void TestShareTechniques::chooseTechnique()
{
    QFETCH(X11CaptureSupport, offered);
    QFETCH(bool, allowed);
    QFETCH(ShareTechnique, technique);
    // The choice depends on these two arguments and is a static call, so no capturer is built and
    // no picture is grabbed.
    QCOMPARE(ScreenShareCapture::chooseTechnique(offered, allowed), technique);
}

// A server without Composite and DAMAGE: the per-grab copy, also where a
// composed desktop was asked for (its start falls back).
void TestShareTechniques::bareServerGivesPerGrabCopy()
{
    PrivateXServer server({QStringLiteral("-extension"), QStringLiteral("Composite"), QStringLiteral("-extension"),
                           QStringLiteral("DAMAGE"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("640x480x24")});
    const QString bare = server.waitDisplay();
    // An empty name means the server did not come up; going on would run the rest on the wrong
    // display.
    QVERIFY(!bare.isEmpty());
    // Declared after the server and before the grabber and the capturer, so those two are made
    // while the switch is in force and destroyed before it ends, with the server going last.
    DisplaySwitch onBare(bare);
    const X11CaptureSupport offered = XcbScreenGrabber().support();
    QVERIFY(offered.connected);
    QVERIFY(!offered.composite);
    QVERIFY(!offered.damage);
    QCOMPARE(ScreenShareCapture::chooseTechnique(offered, true), ShareTechnique::PerGrab);

    // Has to exist before startCapture, whose failure message is counted below.
    MessageCapture log;
    // makeCapture claims Composite although this server lacks it. The capturer therefore picks the
    // composed desktop, fails to start it, logs that once and turns to the per-grab copy within
    // startCapture.
    auto capture = makeCapture(ShareTechnique::Composed, SSCapture_Screen);
    QVERIFY(capture);
    capture->startCapture();
    QCOMPARE(log.count(QStringLiteral("Screenshare DWMCapture init failed.")), 1);
    QCOMPARE(capture->technique(), ShareTechnique::PerGrab);
    // The screen size given to the private server above.
    QCOMPARE(grabCapture(*capture).size(), QSize(640, 480));
}

void TestShareTechniques::monitorPictures_data()
{
    QTest::addColumn<ShareTechnique>("technique");
    QTest::newRow("session") << ShareTechnique::Session;
    QTest::newRow("composed") << ShareTechnique::Composed;
    QTest::newRow("per-grab copy") << ShareTechnique::PerGrab;
}

void TestShareTechniques::monitorPictures()
{
    QFETCH(ShareTechnique, technique);
    const QColor colour(200, 60, 30);
    const QRect area(500, 200, 240, 180);
    // The window must outlive the retries below, since its colour is what proves that the picture
    // is live.
    auto window = colourWindow(colour, area);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto capture = makeCapture(technique, SSCapture_Screen);
    QVERIFY(capture);
    capture->startCapture();
    // Grabs anew on each try, as the first pictures after a start may not show the window yet.
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), area, colour), kTechniqueTimeout);
    QCOMPARE(grabCapture(*capture).size(), QSize(1920, 1080));

    // Indexes below and above the monitors that exist. The capturer is still made and started, and
    // its very first grab, with no retry, must give an opaque black picture of 1280 by 720 whose
    // centre is 640,360.
    for (int screen : {-1, 3}) {
        auto missing = makeCapture(technique, SSCapture_Screen, 0, screen);
        QVERIFY(missing);
        missing->startCapture();
        const QImage black = grabCapture(*missing);
        QCOMPARE(black.size(), QSize(1280, 720));
        QCOMPARE(black.format(), QImage::Format_RGBA8888);
        QCOMPARE(black.pixelColor(640, 360), QColor(0, 0, 0, 255));
    }
}

void TestShareTechniques::windowPictures_data()
{
    // Adds the column and rows of the other table to this one, so a technique added there is
    // tested for windows too.
    monitorPictures_data();
}

// The window's own content also where another window covers it; new sizes
// followed; a minimised window gives no picture, a closed one WndNotFound.
void TestShareTechniques::windowPictures()
{
    QFETCH(ShareTechnique, technique);
    const QColor colour(40, 160, 200);
    auto window = colourWindow(colour, QRect(300, 300, 200, 150));
    // Covers x from 400 to 499 and y from 350 to 449 of the window below, its lower right 100 by
    // 100. A copy of the screen would show white there.
    auto cover = colourWindow(Qt::white, QRect(400, 350, 200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(cover.get()));

    auto capture = makeCapture(technique, SSCapture_Window, window->winId());
    QVERIFY(capture);
    // Both spies are attached before the start so that no early signal is missed.
    QSignalSpy notFound(capture.get(), &ScreenShareCapture::WndNotFound);
    QSignalSpy exited(capture.get(), &ScreenShareCapture::capWndExit);
    capture->startCapture();
    // Areas count from the window's own corner here, not from the screen's. The two halves look at
    // two separate grabs, and the size is tested first.
    QTRY_VERIFY_WITH_TIMEOUT(grabCapture(*capture).size() == QSize(200, 150)
                                 && areaIs(grabCapture(*capture), QRect(0, 0, 200, 150), colour),
                             kTechniqueTimeout);

    window->resize(260, 170);
    QTRY_COMPARE_WITH_TIMEOUT(grabCapture(*capture).size(), QSize(260, 170), kTechniqueTimeout);

    window->hide();
    // A hidden window must give a null picture without being reported as lost, because it can come
    // back, as the show below proves.
    QTRY_VERIFY_WITH_TIMEOUT(grabCapture(*capture).isNull(), kTechniqueTimeout);
    QVERIFY(notFound.isEmpty());
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(grabCapture(*capture).size(), QSize(260, 170), kTechniqueTimeout);

    // Read while the window still exists; the exit signal is compared with it after the window is
    // gone.
    const quint64 id = window->winId();
    window.reset();
    QImage scratch;
    // The comma makes each try grab first and then look at the spy, so the loss can be noticed by
    // a grab.
    QTRY_VERIFY_WITH_TIMEOUT((capture->grabImage(scratch), !notFound.isEmpty()), kTechniqueTimeout);
    // Once the window is lost, grabImage still returns true but leaves the caller's picture alone:
    // it keeps its 4 by 4 size.
    QImage kept(4, 4, QImage::Format_RGB32);
    QVERIFY(capture->grabImage(kept));
    QCOMPARE(kept.size(), QSize(4, 4));
    // This retry grabs nothing, so the composed technique has to report the exit by itself. The
    // signal carries the window id.
    if (technique == ShareTechnique::Composed)
        QTRY_VERIFY_WITH_TIMEOUT(!exited.isEmpty() && exited.last().first().toLongLong() == qlonglong(id), kTechniqueTimeout);
}

void TestShareTechniques::stopPausesUntilNextStart_data()
{
    // The per-grab copy has no row here; the test expects a picture that was kept from before the
    // stop.
    QTest::addColumn<ShareTechnique>("technique");
    QTest::newRow("session") << ShareTechnique::Session;
    QTest::newRow("composed") << ShareTechnique::Composed;
}

void TestShareTechniques::stopPausesUntilNextStart()
{
    QFETCH(ShareTechnique, technique);
    const QRect area(100, 600, 200, 150);
    auto window = colourWindow(Qt::red, area);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto capture = makeCapture(technique, SSCapture_Screen);
    QVERIFY(capture);
    capture->startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), area, Qt::red), kTechniqueTimeout);

    capture->stopCapture();
    recolour(*window, Qt::green);
    // Gives a capture that wrongly kept running the time to pick up the green; without the wait
    // the red check could pass by luck.
    QTest::qWait(500);
    QVERIFY(areaIs(grabCapture(*capture), area, Qt::red));

    // Starting the same object again must resume with fresh content, not with the kept red
    // picture.
    capture->startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), area, Qt::green), kTechniqueTimeout);
}

void TestShareTechniques::composedLeavesExcludedOut()
{
    const QColor below(30, 90, 200);
    const QColor studio(240, 200, 20);
    const QColor later(150, 20, 150);
    // The two smaller windows lie wholly inside this one and are made after it. Wherever one is
    // left out, this window's colour must show in its place.
    auto under = colourWindow(below, QRect(200, 200, 600, 400));
    auto own = colourWindow(studio, QRect(300, 300, 200, 150));
    auto opened = colourWindow(later, QRect(550, 300, 200, 150));
    for (QWidget *window : {under.get(), own.get(), opened.get()})
        QVERIFY(QTest::qWaitForWindowExposed(window));

    auto capture = makeCapture(ShareTechnique::Composed, SSCapture_Screen, 0, 0, {own.get()});
    QVERIFY(capture);
    capture->startCapture();
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), QRect(300, 300, 200, 150), below), kTechniqueTimeout);
    QVERIFY(areaIs(grabCapture(*capture), QRect(550, 300, 200, 150), later));

    // A later list replaces the one before; the studio's own window stays out.
    capture->updateExcludedWids({quint64(opened->winId())});
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), QRect(550, 300, 200, 150), below), kTechniqueTimeout);
    // The filter list takes the place of the one set by updateExcludedWids: with another id in it,
    // the opened window shows again. The widget given at construction is held apart from these
    // lists and stays out.
    capture->updateFilterWindows({0x7fffffffu});
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), QRect(550, 300, 200, 150), later), kTechniqueTimeout);
    QVERIFY(areaIs(grabCapture(*capture), QRect(300, 300, 200, 150), below));
}

// The desktop window is the background, even when it was stacked last.
void TestShareTechniques::composedDesktopUnderEverything()
{
    const QColor front(220, 40, 40);
    const QColor desktopColour(20, 40, 220);
    const QRect frontPlace(900, 500, 200, 150);
    // Spans 850 to 1249 by 450 to 749 and so surrounds the front window completely. As it is shown
    // later, plain stacking order would hide the front one.
    const QRect desktopPlace(850, 450, 400, 300);
    auto window = colourWindow(front, frontPlace);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget desktop;
    // Set before show, so that the window already has its desktop type when it is mapped.
    desktop.setAttribute(Qt::WA_X11NetWmWindowTypeDesktop);
    desktop.setWindowFlag(Qt::FramelessWindowHint);
    QPalette palette = desktop.palette();
    palette.setColor(QPalette::Window, desktopColour);
    desktop.setPalette(palette);
    desktop.setAutoFillBackground(true);
    desktop.setGeometry(desktopPlace);
    desktop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desktop));

    XcbScreenGrabber grabber;
    // Works straight on the composer, without a capturer or worker thread, so each try below
    // composes a picture of its own.
    const DesktopComposer composer(grabber);
    const QRect screen(0, 0, 1920, 1080);
    // This patch ends at 889,489, short of the front window's corner at 900,500, so only the
    // desktop's colour belongs in it.
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(composer.compose(screen, {}), QRect(860, 460, 30, 30), desktopColour), kTechniqueTimeout);
    // Redirected only now, the covered window is asked to paint itself again.
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(composer.compose(screen, {}), frontPlace, front), kTechniqueTimeout);
}

void TestShareTechniques::rootGrabsFillExcluded_data()
{
    QTest::addColumn<ShareTechnique>("technique");
    QTest::newRow("session") << ShareTechnique::Session;
    QTest::newRow("per-grab copy") << ShareTechnique::PerGrab;
}

// A root grab cannot leave windows out: they are filled, and a list given
// later takes the place of the one before.
void TestShareTechniques::rootGrabsFillExcluded()
{
    QFETCH(ShareTechnique, technique);
    const QColor studio(240, 200, 20);
    const QColor later(150, 20, 150);
    const QRect ownPlace(300, 700, 200, 150);
    const QRect openedPlace(550, 700, 200, 150);
    auto own = colourWindow(studio, ownPlace);
    auto opened = colourWindow(later, openedPlace);
    QVERIFY(QTest::qWaitForWindowExposed(own.get()));
    QVERIFY(QTest::qWaitForWindowExposed(opened.get()));

    auto capture = makeCapture(technique, SSCapture_Screen, 0, 0, {own.get()});
    QVERIFY(capture);
    capture->startCapture();
    // Waits for a window that must be visible before testing for black; otherwise a picture that
    // is still all black would pass the next check.
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), openedPlace, later), kTechniqueTimeout);
    QVERIFY(areaIs(grabCapture(*capture), ownPlace, Qt::black));

    capture->updateExcludedWids({quint64(opened->winId())});
    QTRY_VERIFY_WITH_TIMEOUT(areaIs(grabCapture(*capture), openedPlace, Qt::black), kTechniqueTimeout);
    // The new list replaces an earlier list, not the widgets given at construction, so this place
    // stays filled.
    QVERIFY(areaIs(grabCapture(*capture), ownPlace, Qt::black));
}

void TestShareTechniques::composedPlaceholder_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("zh") << QStringLiteral("zh");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("zh-tw") << QStringLiteral("zh-tw");
}

void TestShareTechniques::composedPlaceholder()
{
    QFETCH(QString, language);
    VyoSettings::instance()->setSettings(QStringLiteral("tempLanguage"), language);
    // Never started, so getFrame has no desktop to give and delivers the placeholder for the
    // language set just before.
    DWMScreenCapture capture;
    QImage frame;
    capture.getFrame(frame);
    // QImage comparison takes the format into account, so the file is brought to the format that
    // getFrame uses.
    const QImage expected =
        QImage(DWMScreenCapture::placeholderPath(language)).convertToFormat(QImage::Format_RGBA8888);
    // A missing file would give a null picture, and two null pictures would compare equal.
    QVERIFY(!expected.isNull());
    QCOMPARE(frame, expected);
    // Matches zh exactly: zh-tw shares the other ending with en.
    QCOMPARE(DWMScreenCapture::placeholderPath(language).endsWith(QLatin1String("_zh.png")),
             language == QLatin1String("zh"));
}

void TestShareTechniques::renderRecord_data()
{
    QTest::addColumn<QVector<QRect>>("monitors");
    QTest::addColumn<int>("primary");
    QTest::addColumn<QRect>("extent");
    QTest::addColumn<QPoint>("offset");

    // The extent is the union of all monitors and the offset is its top left corner negated. In
    // the second row x runs from -1280 to 1920, a width of 3200, and y from 0 to 100 + 1024 =
    // 1124, which gives the offset 1280,0.
    QTest::newRow("one at 0,0") << QVector<QRect>{QRect(0, 0, 1920, 1080)} << 0 << QRect(0, 0, 1920, 1080)
                                << QPoint(0, 0);
    QTest::newRow("one left of the primary")
        << QVector<QRect>{QRect(0, 0, 1920, 1080), QRect(-1280, 100, 1280, 1024)} << 0
        << QRect(-1280, 0, 3200, 1124) << QPoint(1280, 0);
    // The primary is second in the list here, so taking the first entry for it would fail.
    QTest::newRow("one above") << QVector<QRect>{QRect(-200, -768, 1024, 768), QRect(0, 0, 1920, 1080)} << 1
                               << QRect(-200, -768, 2120, 1848) << QPoint(200, 768);
}

void TestShareTechniques::renderRecord()
{
    QFETCH(QVector<QRect>, monitors);
    QFETCH(int, primary);
    QFETCH(QRect, extent);
    QFETCH(QPoint, offset);
    QVector<MonitorInfo> list;
    for (int i = 0; i < monitors.size(); ++i) {
        MonitorInfo monitor;
        monitor.rect = monitors[i];
        monitor.isPrimary = i == primary;
        list.append(monitor);
    }
    const RENDER_REC_INFO info = DWMScreenCapture::computeRenderInfo(list, RENDER_REC_INFO());
    QCOMPARE(info.minScale, 1.0f);
    QCOMPARE(info.primaryRect, monitors[primary]);
    // QRect takes its two corners as inclusive while the record's right and bottom lie one past
    // the end, hence the minus 1: with minLeft -1280 and maxRight 1920 the width is 3200.
    QCOMPARE(QRect(QPoint(info.minLeft, info.minTop), QPoint(info.maxRight - 1, info.maxBottom - 1)), extent);
    QCOMPARE(QPoint(info.offsetX, info.offsetY), offset);
    // The same monitors again change nothing.
    const RENDER_REC_INFO again = DWMScreenCapture::computeRenderInfo(list, info);
    QCOMPARE(QRect(QPoint(again.minLeft, again.minTop), QPoint(again.maxRight - 1, again.maxBottom - 1)), extent);
}

// Stop then start: the same capturer, a fresh worker; the picture is unscaled
// at scale 1; an empty output rectangle changes nothing.
void TestShareTechniques::composedRestartAndOutput()
{
    // Made before the capturer, so that the constructor message counted further down is caught.
    MessageCapture log;
    auto capture = makeCapture(ShareTechnique::Composed, SSCapture_Screen);
    QVERIFY(capture);
    capture->startCapture();
    QTRY_COMPARE_WITH_TIMEOUT(grabCapture(*capture).size(), QSize(1920, 1080), kTechniqueTimeout);
    QCOMPARE(threadsNamed(QStringLiteral("FrameWorker")), 1);

    capture->stopCapture();
    QTRY_COMPARE_WITH_TIMEOUT(threadsNamed(QStringLiteral("FrameWorker")), 0, kTechniqueTimeout);
    capture->startCapture();
    QTRY_COMPARE_WITH_TIMEOUT(threadsNamed(QStringLiteral("FrameWorker")), 1, kTechniqueTimeout);
    // One constructor message after two starts proves that the restart reused the capturer and
    // replaced only its thread.
    QCOMPARE(log.count(QStringLiteral("DWMScreenCapture::DWMScreenCapture")), 1);

    // Both rectangles are empty to Qt, the second because its width is 0. The wait that follows
    // gives a wrong change time to show.
    capture->changeOutput(1280, 720, QRect());
    capture->changeOutput(1280, 720, QRect(100, 100, 0, 50));
    QTest::qWait(300);
    QCOMPARE(grabCapture(*capture).size(), QSize(1920, 1080));
    capture->changeOutput(1280, 720, QRect(100, 100, 400, 300));
    // The new picture takes the size of the rectangle, not the 1280 by 720 passed beside it.
    QTRY_COMPARE_WITH_TIMEOUT(grabCapture(*capture).size(), QSize(400, 300), kTechniqueTimeout);
}

OCUVI_TEST_CLASS(TestShareTechniques)
#include "tst_sharetechniques.moc"
