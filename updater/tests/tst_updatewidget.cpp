// The update window and the updater's message box: the state texts and the
// percentage, the bar's scale for large packages, the question before
// leaving, the website offered once after a failure, the studio started
// again after a failure or when the user leaves, the window's end while a
// download runs; the box's default button, its keys, its close button and
// its title bar.
#include "ExtractArguments.h"
#include "ThemeMessageBox.h"
#include "UpdateControl.h"
#include "UpdateServer.h"
#include "UpdateWidget.h"

#include "FakeHelperRecord.h"
#include "ProgramRunner.h"
#include "TestSuite.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

// The window's update driver, and the button a message box takes Enter for.
class UpdateWidgetTestAccess
{
public:
    // Reads the private m_updateControl through the friend declaration in UpdateWidget, so a test
    // can watch the driver's lifetime without the window having a public getter.
    static UpdateControl *updateControl(const UpdateWidget &window) { return window.m_updateControl; }
};

class MessageBoxTestAccess
{
public:
    // Null when the box has chosen no default button; callers check before they use it.
    static QPushButton *defaultButton(const Updater::VyoMessageBox &box) { return box.m_defaultButton; }
};

namespace {

using StudioBox = Updater::ThemeMessageBox<3>;

// Runs the step on the box as soon as it is shown (modal boxes block).
void whenBoxShows(const std::function<void(Updater::VyoMessageBox *)> &step)
{
    // Must be called before the code that opens the box. The zero timer fires in the event loop
    // that the modal box runs, while the test itself is blocked. The step is copied into the
    // lambda, so it outlives this call; what the step captures by reference are locals of the
    // blocked test, which still exist.
    QTimer::singleShot(0, [step] {
        // Waits until the active modal widget is a message box. If none comes, the check fails and
        // returns from the lambda, so the step never runs with a null box.
        QTRY_VERIFY(qobject_cast<Updater::VyoMessageBox *>(QApplication::activeModalWidget()));
        step(qobject_cast<Updater::VyoMessageBox *>(QApplication::activeModalWidget()));
    });
}

// Finds the button by object name anywhere below the box and clicks its centre. A name that is not
// found fails with that name as the message; the check returns from this helper only, not from the
// calling step.
void click(QWidget *box, const char *button)
{
    auto *found = box->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

} // namespace

// Where the window sends the website.
class PageCatcher : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order they were requested. One catcher serves the whole class, so a test
    // that counts pages clears the list first.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name "open", so it must stay a slot with that name and a
    // single QUrl argument.
    void open(const QUrl &url) { opened.append(url); }
};

// The server, the page catcher and the two directories are shared by all tests, while each test
// makes its own window or box. What one test leaves in the shared parts is undone by init, by a
// clear at its start or by a scope guard.
class TestUpdateWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void stateTexts_data();
    void stateTexts();
    void progress_data();
    void progress();
    void leaveQuestion_data();
    void leaveQuestion();
    void failureOffersTheWebsiteOnce();
    void failureWithoutAWebsiteSaysSo();
    void declinedWebsiteStartsTheStudio();
    void endsWhileDownloading();
    void defaultButton_data();
    void defaultButton();
    void keysDoNothingAndCloseIsCancel();
    void titleBarMovesTheBox();

private:
    // The record of the studio started by the window under test, waited for up to the guard time;
    // its valid flag says whether a start was recorded.
    FakeHelperRecord startedStudio() const;

    // Made in initTestCase rather than with the test object, so a failed start is reported as a
    // test failure.
    std::unique_ptr<UpdateServer> m_server;
    // Registered as the https handler from initTestCase to cleanupTestCase, and must live at least
    // that long.
    PageCatcher m_pages;
    // The studio that called the updater: a fake that records its start.
    QTemporaryDir m_install;
    // Holds the start records, apart from the installation directory, so that clearing a record
    // leaves the installed fake in place.
    QTemporaryDir m_records;
};

// Prepares the process-wide state that the windows read: arguments, settings, URL handler and
// environment. The server has to run first, because its home supplies the data directory.
void TestUpdateWidget::initTestCase()
{
    m_server = std::make_unique<UpdateServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->failure()));
    m_server->setSettings({{QStringLiteral("homePageInternational"), QStringLiteral("https://www.ocuvi.example/")}});
    // From here on QDesktopServices hands https addresses to m_pages instead of starting a
    // browser, so the tests can compare what was opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_pages, "open");
    ExtractArguments::instance()->lang = QStringLiteral("en");
    ExtractArguments::instance()->updaterDataDir = m_server->home().dataDir() + QStringLiteral("/VyoUpdater/");
    QVERIFY(m_install.isValid() && m_records.isValid());
    // The test program is installed under the name that is also set as mainAppName below and used
    // to look up the record. The three must agree, or a restart would not be found.
    QVERIFY(QFile::copy(ProgramRunner::testProgram(QStringLiteral("VyoUpdater")), m_install.filePath(QStringLiteral("Ocuvi"))));
    ExtractArguments::instance()->installPath = m_install.path();
    ExtractArguments::instance()->mainAppName = QStringLiteral("Ocuvi");
    ExtractArguments::instance()->autoLoginUrl.clear();
    // Set in this process's environment, which a studio started from here inherits.
    qputenv("OCUVI_FAKE_RECORD_DIR", QFile::encodeName(m_records.path()));
}

// QTest runs this before each test function and before each data row. Without it, the record from
// a "yes" row of leaveQuestion would make the following "no" row look as if the studio had
// started.
void TestUpdateWidget::init()
{
    QFile::remove(FakeHelperRecord::recordPath(m_records.path(), QStringLiteral("Ocuvi")));
}

FakeHelperRecord TestUpdateWidget::startedStudio() const
{
    // The studio is a separate process, so its record can appear some time after the window has
    // emitted endSignal; hence a wait and not a single look.
    return FakeHelperRecord::waitFor(m_records.path(), QStringLiteral("Ocuvi"), TestSuite::guardMs(30000));
}

// Takes the handler away while m_pages still exists, since it is a member of this object.
void TestUpdateWidget::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestUpdateWidget::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("keepsPercentage");
    // The same five values as isDownloadingState in the window; a new downloading state has to be
    // added in both places.
    for (const int downloading : {1, 3, 5, 7, 9})
        QTest::addRow("downloading %d", downloading) << downloading << true;
    // Covers zero, even values between the downloading ones, and values above 9, so that neither
    // "odd" nor "small" would pass as the rule.
    for (const int other : {0, 2, 4, 10, 20, 27})
        QTest::addRow("step %d", other) << other << false;
}

// Only a downloading state keeps the running download's percentage.
void TestUpdateWidget::stateTexts()
{
    QFETCH(int, state);
    QFETCH(bool, keepsPercentage);
    UpdateWidget window;
    // Puts a percentage in place before the state changes, 50 of 200 giving "25 %"; otherwise
    // there would be nothing to keep or to clear.
    window.downloadProcessChange(200, 50);
    window.updateStateChange(state, QStringLiteral("Step text"));
    QCOMPARE(window.findChild<QLabel *>("stateLabel")->text(), QStringLiteral("Step text"));
    QCOMPARE(window.findChild<QLabel *>("progressValueLabel")->text(), keepsPercentage ? QStringLiteral("25 %") : QString());
}

void TestUpdateWidget::progress_data()
{
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<qlonglong>("ready");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("percentage");
    // 3,000,000,000 is divided by 100, as a division by 10 still leaves 300,000,000, above the
    // limit. The bar gets 30,000,000 and half of it, 15,000,000.
    QTest::newRow("3 GB, half") << qlonglong(3000000000) << qlonglong(1500000000) << 30000000 << 15000000 << "50 %";
    // A total of exactly 100,000,000 is not above the limit, so the divisor stays 1 and a single
    // byte counts; its share rounds to 0.
    QTest::newRow("100 MB keeps the bytes") << qlonglong(100000000) << qlonglong(1) << 100000000 << 1 << "0 %";
    // The value is capped at the maximum, so 1500 of 1000 shows a full bar and not 150 %.
    QTest::newRow("more than the total") << qlonglong(1000) << qlonglong(1500) << 1000 << 1000 << "100 %";
    // A total of zero leaves the bar without a span. The label must be empty, and no division by
    // that span may take place.
    QTest::newRow("no size") << qlonglong(0) << qlonglong(0) << 0 << 0 << "";
}

void TestUpdateWidget::progress()
{
    QFETCH(qlonglong, total);
    QFETCH(qlonglong, ready);
    UpdateWidget window;
    window.downloadProcessChange(total, ready);
    const auto *bar = window.findChild<QProgressBar *>("progressBar");
    // QTEST compares with the column of the current row, so the expected value needs no QFETCH.
    QTEST(bar->maximum(), "maximum");
    QTEST(bar->value(), "value");
    QTEST(window.findChild<QLabel *>("progressValueLabel")->text(), "percentage");
}

void TestUpdateWidget::leaveQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("yes") << "btnYes" << true;
    QTest::newRow("no") << "btnNo" << false;
    // Closing the box answers Cancel, which is not Yes, so the window stays just as it does for
    // "no".
    QTest::newRow("box closed") << "vyo_msgbox_btnClose" << false;
}

void TestUpdateWidget::leaveQuestion()
{
    QFETCH(QString, answer);
    UpdateWidget window;
    window.show();
    QSignalSpy ends(&window, &UpdateWidget::endSignal);
    QString text;
    // Set up before the click on closeBtn, because that click returns only after the question has
    // been answered.
    whenBoxShows([&](Updater::VyoMessageBox *box) {
        text = box->findChild<QLabel *>("vyo_msgbox_messageLabel")->text();
        // The temporary from toLatin1 lives until the end of this full expression, so the pointer
        // is valid throughout click.
        click(box, answer.toLatin1().constData());
    });
    QTest::mouseClick(window.findChild<QPushButton *>("closeBtn"), Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Do you want to exit update?"));
    QTEST(ends.count() == 1, "ends");
    // Leaving the update brings the studio back; staying starts nothing.
    const bool left = ends.count() == 1;
    // Only the row that leaves waits for the started process. The others load the record as it
    // stands, which must be invalid because init removed the file and nothing was started.
    QCOMPARE((left ? startedStudio() : FakeHelperRecord::load(m_records.path(), QStringLiteral("Ocuvi"))).valid, left);
}

// The first failure shows the reason and offers the website; a second one
// while the notice shows changes nothing; the loop ends once.
void TestUpdateWidget::failureOffersTheWebsiteOnce()
{
    m_pages.opened.clear();
    UpdateWidget window;
    window.show();
    QSignalSpy ends(&window, &UpdateWidget::endSignal);
    QString text;
    whenBoxShows([&](Updater::VyoMessageBox *box) {
        text = box->findChild<QLabel *>("vyo_msgbox_messageLabel")->text();
        // Arrives while the first notice is still open. The window has already marked the notice
        // as shown, so this returns at once and opens no second box over the first.
        window.updateErrorNotice(QStringLiteral("second"), true);
        click(box, "btnYes");
    });
    // The angle brackets prove the escaping: the notice is rich text, where a raw <host> would be
    // read as a tag and vanish from the message.
    window.updateErrorNotice(QStringLiteral("The remote <host> refused"), true);
    QVERIFY2(text.contains(QStringLiteral("The remote &lt;host&gt; refused")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Whether to download from the official website?")));
    // Comparing the whole list also shows that the website was opened once and not twice.
    QCOMPARE(m_pages.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.ocuvi.example/"))});
    QCOMPARE(ends.count(), 1);
    // The mark stays set after the notice is answered, so a late failure neither asks again nor
    // ends the loop a second time.
    window.updateErrorNotice(QString(), false);
    QCOMPARE(ends.count(), 1);
    QVERIFY(startedStudio().valid);
}

// Without an official website there is no question whose yes opens
// nothing: the notice says to download by hand, and the studio starts.
void TestUpdateWidget::failureWithoutAWebsiteSaysSo()
{
    m_server->setSettings({});
    // Runs on every way out, including an early return from a failed check, so the tests that
    // follow find the website setting again.
    const auto restore = qScopeGuard([this] {
        m_server->setSettings({{QStringLiteral("homePageInternational"), QStringLiteral("https://www.ocuvi.example/")}});
    });
    m_pages.opened.clear();
    UpdateWidget window;
    window.show();
    QSignalSpy ends(&window, &UpdateWidget::endSignal);
    QString text;
    // Starts as true so that the check below fails if the step never ran.
    bool asked = true;
    whenBoxShows([&](Updater::VyoMessageBox *box) {
        text = box->findChild<QLabel *>("vyo_msgbox_messageLabel")->text();
        asked = box->findChild<QWidget *>("btnYes") != nullptr;
        // Ok is the only standard button here; the window ends whatever the answer is.
        click(box, "btnOk");
    });
    window.updateErrorNotice(QStringLiteral("The remote host refused"), true);
    QVERIFY2(text.contains(QStringLiteral("download the latest version by hand")), qPrintable(text));
    QVERIFY(!asked);
    QVERIFY(m_pages.opened.isEmpty());
    QCOMPARE(ends.count(), 1);
    QVERIFY(startedStudio().valid);
}

// Declining the website after a failure still leaves the user a studio.
void TestUpdateWidget::declinedWebsiteStartsTheStudio()
{
    m_pages.opened.clear();
    UpdateWidget window;
    window.show();
    QSignalSpy ends(&window, &UpdateWidget::endSignal);
    // "No" skips the website but takes the same path to the end as "yes": one endSignal and a
    // studio start.
    whenBoxShows([](Updater::VyoMessageBox *box) { click(box, "btnNo"); });
    window.updateErrorNotice(QStringLiteral("The update description is not signed by the release key"), true);
    QCOMPARE(ends.count(), 1);
    QVERIFY(m_pages.opened.isEmpty());
    QVERIFY(startedStudio().valid);
}

// The description does not come (the service holds it back): leaving stops
// the worker, whose wait for the answer ends with its loop.
void TestUpdateWidget::endsWhileDownloading()
{
    QVERIFY(m_server->service().script(QStringLiteral("/content/slow.json"), 200, "{}", 600000, 0));
    // Set before startUpdate, so that the update asks for the description that is held back.
    ExtractArguments::instance()->updateJsonUrl = m_server->url(QStringLiteral("slow.json"));
    auto window = std::make_unique<UpdateWidget>();
    // Becomes null when the control is destroyed, which lets the test look at it after the window
    // is gone.
    QPointer<UpdateControl> control = UpdateWidgetTestAccess::updateControl(*window);
    window->show();
    window->startUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QLabel *>("stateLabel")->text(),
                              QStringLiteral("Downloading update config"), TestSuite::guardMs(30000));
    // The label only shows that the step has begun; the request seen at the server shows that the
    // worker is really waiting for an answer when the window goes.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsFor(QStringLiteral("/content/slow.json")).size() == 1,
                             TestSuite::guardMs(30000));
    // The destructor tells the worker's event loop to quit and waits up to WorkerStopLimitMs for
    // it.
    window.reset();
    // Null only if the worker ended in time, because the control is deleted as its thread
    // finishes; after a timeout it would still exist.
    QVERIFY(control.isNull());
    QVERIFY(m_server->service().reset());
}

void TestUpdateWidget::defaultButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("yes of yes and no") << int(QDialogButtonBox::Yes | QDialogButtonBox::No) << int(QDialogButtonBox::Yes)
                                       << "btnYes";
    // Nothing is requested, yet Ok becomes the default. With Yes and No in the next row the same
    // request gives no default.
    QTest::newRow("ok by its role") << int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
                                    << int(QDialogButtonBox::NoButton) << "btnOk";
    QTest::newRow("yes and no, none asked") << int(QDialogButtonBox::Yes | QDialogButtonBox::No)
                                            << int(QDialogButtonBox::NoButton) << "";
    QTest::newRow("no buttons") << int(QDialogButtonBox::NoButton) << int(QDialogButtonBox::NoButton) << "";
}

void TestUpdateWidget::defaultButton()
{
    QFETCH(int, buttons);
    QFETCH(int, requested);
    QFETCH(QString, chosen);
    // Built directly instead of through question(), which would block in exec; loadTheme is
    // therefore called here, as question() does it.
    StudioBox box(nullptr, QStringLiteral("Warning"), QStringLiteral("Text"), QDialogButtonBox::StandardButtons(buttons),
                  QDialogButtonBox::StandardButton(requested));
    box.loadTheme(3);
    // A box without a default button is compared as an empty name.
    QCOMPARE(MessageBoxTestAccess::defaultButton(box) ? MessageBoxTestAccess::defaultButton(box)->objectName() : QString(), chosen);
    box.show();
    // A child is visible only when its window is shown, so this check has to follow show().
    QCOMPARE(box.findChild<QDialogButtonBox *>("vyo_msgbox_buttonBox")->isVisible(), buttons != 0);
}

// Enter and Escape leave the box open; its close button answers Cancel; a
// long message wraps at 300 pixels.
void TestUpdateWidget::keysDoNothingAndCloseIsCancel()
{
    QDialogButtonBox::StandardButton answer = QDialogButtonBox::NoButton;
    int width = 0;
    whenBoxShows([&](Updater::VyoMessageBox *box) {
        // Yes is the default button of this box, so an Enter that took effect would close it and
        // answer Yes; the visibility check and the Cancel below rule that out.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(box->isVisible());
        // Read while the box is open, because question() destroys it on return.
        width = box->findChild<QLabel *>("vyo_msgbox_messageLabel")->width();
        click(box, "vyo_msgbox_btnClose");
    });
    // A single word of 40 letters and a short one make the text wide enough to reach the wrapping
    // width.
    answer = StudioBox::question(nullptr, QStringLiteral("Warning"), QString(40, QLatin1Char('w')) + QStringLiteral(" long"),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    QCOMPARE(answer, QDialogButtonBox::Cancel);
    QCOMPARE(width, 300);
    // A second box answered with a real button shows that question() returns the button clicked,
    // and that Cancel above came from the closing.
    whenBoxShows([](Updater::VyoMessageBox *box) { click(box, "btnNo"); });
    QCOMPARE(StudioBox::question(nullptr, QStringLiteral("Warning"), QStringLiteral("Text"),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes),
             QDialogButtonBox::No);
}

void TestUpdateWidget::titleBarMovesTheBox()
{
    StudioBox box(nullptr, QStringLiteral("Warning"), QStringLiteral("Text"), QDialogButtonBox::Ok);
    box.loadTheme(3);
    box.move(100, 100);
    box.show();
    // The position is read only after the window is on screen, when the window system has placed
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    QWidget *message = box.findChild<QLabel *>("vyo_msgbox_messageLabel");
    // The same kind of drag on the message text must leave the box where it is; only the title bar
    // moves it.
    QTest::mousePress(message, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(message, QPoint(45, 35));
    QTest::mouseRelease(message, Qt::LeftButton, {}, QPoint(45, 35));
    QCOMPARE(box.pos(), start);
    QWidget *title = box.findChild<QWidget *>("vyo_msgbox_titleBar");
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(60, 10));
    // Built by hand because QTest::mouseMove has no argument for held buttons, while this event
    // states that the left button is down. The global position is taken before the box moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 40), title->mapToGlobal(QPoint(100, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(100, 40));
    // From (60, 10) to (100, 40) the pointer went 40 right and 30 down, and the box must follow by
    // exactly that.
    QCOMPARE(box.pos(), start + QPoint(40, 30));
}

OCUVI_TEST_CLASS(TestUpdateWidget)
#include "tst_updatewidget.moc"
