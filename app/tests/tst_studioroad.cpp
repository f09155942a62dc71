#include "LocalServiceProcess.h"
#include "ProgramRunner.h"
#include "TempHome.h"
#include "TestSuite.h"
#include "XInputFaker.h"
#include "newLoginMainWidget.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"
#include "studiodesk/tests/VirtualCamTestPrefix.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The built studio as a user meets it: started against the local service on
// the test's display, signed in through the sign-in window with real key
// presses, the studio page up with the current scene's picture, the virtual
// camera fed, and the same scene current after a restart; then Ctrl+N opens
// the shown area's strip's file dialog, and the picture typed into it shows
// on the canvas. A screenshot of the page lands in output/ beside the test
// program.
namespace {

const QString kEmail = QStringLiteral("presenter@localhost");
const QString kPassword = QStringLiteral("review-pass-77");
const QString kSignInTitle = QStringLiteral("Sign in");
const char kShownSceneLine[] = "MainHandleUI::loadCurrentSceneToShow scene:";
const int kWaitMs = TestSuite::guardMs(30000);
const int kDrawnSceneColours = 5;

// Inside the scene area of a main window of that size: right of the 210 px
// left pane, below the title bar, above the tool bar, clear of the 16:9
// area's margins.
QRect insideSceneArea(const QSize &window)
{
    return QRect(270, 100, window.width() - 330, window.height() * 7 / 10 - 100);
}

// Colours that cover at least 1 % of the picture: one for a blank area, two or
// three with the selected area's frame; the default scene's slide over its
// background gives more.
int mainColours(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    const int least = picture.width() * picture.height() / 100;
    int colours = 0;
    for (const int count : qAsConst(counts))
        colours += count >= least ? 1 : 0;
    return colours;
}

// The share of the picture's pixels close to the colour.
double shareOf(const QImage &picture, QRgb colour)
{
    int near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            near += qAbs(qRed(pixel) - qRed(colour)) + qAbs(qGreen(pixel) - qGreen(colour))
                            + qAbs(qBlue(pixel) - qBlue(colour))
                        < 40
                    ? 1
                    : 0;
        }
    }
    return picture.isNull() ? 0 : double(near) / (picture.width() * picture.height());
}

QString logsText(const QString &dataDir)
{
    QString text;
    QDirIterator it(dataDir + QStringLiteral("/logs"), {QStringLiteral("*.log")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The scene ids the page showed first, one per run, in the order of the runs.
QStringList shownScenes(const QString &dataDir)
{
    QStringList scenes;
    const QRegularExpression line(QRegularExpression::escape(QLatin1String(kShownSceneLine))
                                  + QStringLiteral("\\s*\"?(\\{[0-9a-f-]+\\})"));
    QRegularExpressionMatchIterator it = line.globalMatch(logsText(dataDir));
    while (it.hasNext())
        scenes << it.next().captured(1);
    return scenes;
}

} // namespace

class TestStudioRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signInShowsTheStudioPageAndKeepsTheScene();
    void ctrlNAddsAPictureThroughTheStrip();
    void documentAreaShowsItsPageAfterTermination();

private:
    QRect waitForWindow(const std::function<bool(const XInputFaker::TopLevel &)> &wanted);
    void signIn(qint64 pid);
    QRect waitForMainWindow(qint64 pid);
    // The studio started against the local service and signed in: its main
    // window, or an empty rectangle (and the test failed) when it did not come.
    QRect startSignedIn(ProgramRunner &studio);
    // Ctrl+N on the shown area's strip, the file typed into its dialog.
    void addThroughTheStrip(const ProgramRunner &studio, const QRect &window, const QString &path);
    quint32 writeCounter();

    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
    XInputFaker m_input;
    // The studio children inherit the test's own virtual-camera names.
    const VirtualCamTestPrefix m_virtualCam{"tstroad"};
};

void TestStudioRoad::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_input.isValid());
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
}

QRect TestStudioRoad::waitForWindow(const std::function<bool(const XInputFaker::TopLevel &)> &wanted)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMs) {
        const QList<XInputFaker::TopLevel> windows = m_input.topLevelWindows();
        for (const XInputFaker::TopLevel &window : windows) {
            if (wanted(window))
                return window.rect;
        }
        QTest::qWait(100);
    }
    return QRect();
}

// Activates the sign-in window by a press on its title (where a twin of the
// window has it), then goes by the keyboard: the close button has the focus
// first, the e-mail field is next.
void TestStudioRoad::signIn(qint64 pid)
{
    const QRect window = waitForWindow([pid](const XInputFaker::TopLevel &candidate) {
        return candidate.pid == pid && candidate.title == kSignInTitle;
    });
    QVERIFY2(!window.isEmpty(), "no sign-in window");
    newLoginMainWidget twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.show();
    auto *title = twin.findChild<QLabel *>(QStringLiteral("loginTitleLabel"));
    QVERIFY(title);
    const QPoint titleInWindow = title->mapTo(&twin, QPoint(4, title->height() / 2));
    twin.close();

    m_input.click(window.topLeft() + titleInWindow);
    const QRect focused = waitForWindow([pid](const XInputFaker::TopLevel &candidate) {
        return candidate.pid == pid && candidate.title == kSignInTitle && candidate.focused;
    });
    QVERIFY2(!focused.isEmpty(), "the sign-in window never takes the keyboard");
    m_input.pressChord({QStringLiteral("Tab")});
    m_input.typeText(kEmail);
    m_input.pressChord({QStringLiteral("Tab")});
    m_input.typeText(kPassword);
    m_input.pressChord({QStringLiteral("Return")});
}

// The studio's large window once its sign-in window has gone.
QRect TestStudioRoad::waitForMainWindow(qint64 pid)
{
    return waitForWindow([this, pid](const XInputFaker::TopLevel &candidate) {
        if (candidate.pid != pid || candidate.title == kSignInTitle || candidate.rect.width() < 1000)
            return false;
        for (const XInputFaker::TopLevel &other : m_input.topLevelWindows()) {
            if (other.pid == pid && other.title == kSignInTitle)
                return false;
        }
        return true;
    });
}

QRect TestStudioRoad::startSignedIn(ProgramRunner &studio)
{
    studio.setEnvironmentValue(QStringLiteral("OCUVI_SECRET_STORE"), QStringLiteral("memory"));
    studio.setEnvironmentValue(QStringLiteral("OCUVI_SERVICE_BASE_URL"), m_service.baseUrl().toString());
    if (!studio.start()) {
        QTest::qFail("the studio did not start", __FILE__, __LINE__);
        return QRect();
    }
    signIn(studio.processId());
    if (QTest::currentTestFailed())
        return QRect();
    const QRect window = waitForMainWindow(studio.processId());
    if (window.isEmpty())
        QTest::qFail(qPrintable(studio.output().right(2000)), __FILE__, __LINE__);
    return window;
}

quint32 TestStudioRoad::writeCounter()
{
    video_queue *queue = openVirtualCamQueue();
    if (!queue)
        return 0;
    const quint32 counter = __atomic_load_n(&queue->header->writeCounter, __ATOMIC_ACQUIRE);
    releaseVirtualCamQueue(queue);
    return counter;
}

void TestStudioRoad::signInShowsTheStudioPageAndKeepsTheScene()
{
    const QString dataDir = m_home.dataDir();
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/output/studio-page.png");
    for (int run = 0; run < 2; ++run) {
        ProgramRunner studio(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
        const QRect window = startSignedIn(studio);
        if (window.isEmpty())
            return;

        // The current scene's picture is drawn into the scene area.
        QImage page;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_input.grabScreen(window),
                                  mainColours(page.copy(insideSceneArea(window.size()))) >= kDrawnSceneColours),
                                 kWaitMs);
        // The virtual camera receives frames.
        QTRY_VERIFY_WITH_TIMEOUT(writeCounter() > 0, kWaitMs);
        const quint32 before = writeCounter();
        QTRY_VERIFY_WITH_TIMEOUT(writeCounter() > before + 5, kWaitMs);
        if (run == 0) {
            QVERIFY(QDir().mkpath(QFileInfo(shot).path()));
            QVERIFY(page.save(shot));
        }
        studio.stop();
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        // The log is complete once the program has ended.
        QCOMPARE(shownScenes(dataDir).size(), run + 1);
    }
    const QStringList scenes = shownScenes(dataDir);
    QCOMPARE(scenes.size(), 2);
    QCOMPARE(scenes.at(1), scenes.at(0));
}

void TestStudioRoad::addThroughTheStrip(const ProgramRunner &studio, const QRect &window, const QString &path)
{
    // A press on the window's top edge makes it the active window for the key.
    m_input.click(window.topLeft() + QPoint(window.width() / 2, 12));
    QTest::qWait(300);
    m_input.pressChord({QStringLiteral("Control_L"), QStringLiteral("n")});
    const QRect dialog = waitForWindow([&studio](const XInputFaker::TopLevel &candidate) {
        return candidate.pid == studio.processId() && candidate.title == QLatin1String("Open local files");
    });
    QVERIFY2(!dialog.isEmpty(), "no file dialog");
    // Typed before the dialog holds the keyboard, the path would go to the main window.
    const QRect focusedDialog = waitForWindow([&studio](const XInputFaker::TopLevel &candidate) {
        return candidate.pid == studio.processId() && candidate.title == QLatin1String("Open local files")
               && candidate.focused;
    });
    QVERIFY2(!focusedDialog.isEmpty(), "the file dialog never takes the keyboard");
    // Quoted, the name matches nothing the dialog's completer offers: a
    // completion popping up between the keys could otherwise turn the Return
    // into a step into one of the path's folders.
    m_input.typeText(QLatin1Char('"') + path + QLatin1Char('"'));
    m_input.pressChord({QStringLiteral("Return")});
}

void TestStudioRoad::ctrlNAddsAPictureThroughTheStrip()
{
    const QRgb magenta = qRgb(255, 0, 255);
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(magenta);
    const QString path = m_home.path() + QStringLiteral("/magenta.png");
    QVERIFY(picture.save(path));
    // A returning user: the first-start guide would hold the keys back.
    QVERIFY(!m_home.writeFile(QStringLiteral("data/Ocuvi/vyo.data.new"), QByteArray()).isEmpty());
    ProgramRunner studio(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
    const QRect window = startSignedIn(studio);
    if (window.isEmpty())
        return;
    const QRect scene = insideSceneArea(window.size()).translated(window.topLeft());
    QTRY_VERIFY_WITH_TIMEOUT(mainColours(m_input.grabScreen(scene)) >= kDrawnSceneColours, kWaitMs);
    QVERIFY(shareOf(m_input.grabScreen(scene), magenta) < 0.01);

    addThroughTheStrip(studio, window, path);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(shareOf(m_input.grabScreen(scene), magenta) > 0.05, kWaitMs);
    studio.stop();
    QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
}

// A first start ended by a termination signal while its guide is open, and
// two later starts ended the same way: each ends in order, and each start
// shows the default document area's page at once, with no click.
void TestStudioRoad::documentAreaShowsItsPageAfterTermination()
{
    // A home of its own: a first start, its default scene unchanged.
    TempHome home;
    QVERIFY(home.isValid());
    // The default deck's page: a white card over the scene's dark background.
    const QRgb page = qRgb(248, 249, 250);
    for (int run = 0; run < 3; ++run) {
        ProgramRunner studio(ProgramRunner::appProgram(QStringLiteral("Ocuvi")));
        const QRect window = startSignedIn(studio);
        if (window.isEmpty())
            return;
        const QRect scene = insideSceneArea(window.size()).translated(window.topLeft());
        const bool shown = QTest::qWaitFor([&] { return shareOf(m_input.grabScreen(scene), page) > 0.05; }, kWaitMs);
        QVERIFY2(shown, qPrintable(QStringLiteral("start %1").arg(run + 1)));
        studio.stop();
        QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
        QCOMPARE(studio.exitCode(), 0);
    }
}

OCUVI_TEST_CLASS(TestStudioRoad)
#include "tst_studioroad.moc"
