// "My Videos": the upload rows, the cancel popover and the panel that lists
// the current team's uploads and answers through the hub.
#include "BuildPaths.h"
#include "MessageCapture.h"
#include "PublishFixture.h"
#include "PublishQueueTestAccess.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/publish/CPublishQueueWidget.h"
#include "studiodesk/publish/CUnpublishWidget.h"
#include "studiodesk/publish/CUploadTaskWidget.h"
#include "studiodesk/publish/UploadManager.h"
#include "studiodesk/publish/UploadTaskInfo.h"
#include "studiodesk/studiopage/ExitPrompt.h"

#include "SettingsDataManager.h"
#include "vyocommonlib/widgets/CustomizeIconButton.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Upper bound, in milliseconds, for waiting on one answer from the local service. The waits end as
// soon as the expected signal or value comes, so the length matters only when a test is about to
// fail.
const int kQueueWaitMs = 20000;

// Finds a button by its object name rather than its text or position. An unknown name gives null,
// and the callers dereference the result unchecked, so renaming a button in the row means changing
// the names used here.
QWidget *rowButton(QWidget *row, const char *name)
{
    return row->findChild<QWidget *>(QLatin1String(name));
}

// Condenses the buttons into one letter each, in the fixed order retry, info, save, close: the
// first letter of the object name if shown, a dash if not. A failed row reads "r-sc". The four
// initials differ, which is what keeps the string readable.
QString shownButtons(QWidget *row)
{
    // isVisibleTo asks whether the button would show if the row did. Several tests never show the
    // row, and isVisible would then be false for every button whatever the state.
    QString buttons;
    for (const char *name : {"retryButton", "infoButton", "saveButton", "closeButton"})
        buttons += rowButton(row, name)->isVisibleTo(row) ? QLatin1Char(name[0]) : QLatin1Char('-');
    return buttons;
}

// The state mark as the row paints it.
QImage stateMarkOf(CUploadTaskWidget &row)
{
    // Grabbing renders the label into a picture even if the row was never shown, so tests can
    // judge the drawn pixels and not just the state that led to them.
    return row.findChild<QLabel *>(QStringLiteral("stateMark"))->grab().toImage();
}

// Uses thresholds instead of one exact colour, so pixels softened at the ring's edge still count.
// Greys and white cannot pass: their red equals their blue, and no value is both below 0x90 and
// above 0xc0.
bool isRingBlue(QRgb pixel)
{
    return qRed(pixel) < 0x90 && qBlue(pixel) > 0xc0;
}

// The hub's requests of the panel, in the order they come.
class QueueHubRequests : public QObject
{
public:
    // All four signals write into one list, so a test can check the order between different kinds
    // of request, which separate spies would not show. Passing this as context ends the
    // connections with the recorder; the hub is shared and lives on into later tests.
    QueueHubRequests()
    {
        BridgeConnector *hub = BridgeConnector::getInstance();
        connect(hub, &BridgeConnector::signalTrackPublishOperation, this,
                [this](const QString &what) { sent << QStringLiteral("track ") + what; });
        connect(hub, &BridgeConnector::signalRetryPublish, this,
                [this](const QString &task) { sent << QStringLiteral("retry ") + task; });
        // The flag is written as a number, so a request that keeps the task reads "save t1 0".
        connect(hub, &BridgeConnector::signalSaveVideoToLocal, this, [this](const QString &task, bool remove) {
            sent << QStringLiteral("save %1 %2").arg(task).arg(remove);
        });
        connect(hub, &BridgeConnector::signalRemoveTask, this,
                [this](const QString &task) { sent << QStringLiteral("remove ") + task; });
    }
    QStringList sent;
};

// Plays the part of the uploader by emitting the hub's announcement. Without a title the id serves
// as one. Callers look up the new row right after this returns, so the panel has to handle the
// signal directly and not through the event loop.
void announceTask(const QString &task, const QString &team, int state = UploadWaiting, const QString &title = QString())
{
    emit BridgeConnector::getInstance()->signalOneVideoToPublish(task, team, title.isEmpty() ? task : title, state,
                                                                 QString());
}

// The shown "Upload failed" notice, if any.
QWidget *failureNotice()
{
    // The notice is a window of its own and no child of the panel, so it is searched among the
    // top-level windows. The visibility test matters: a notice that was closed but not yet deleted
    // still carries the name and must not count.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("uploadFailedNotice") && window->isVisible();
    });
    return found == windows.end() ? nullptr : *found;
}

// The page a browser would get for address: its HTTP status and body.
QPair<int, QByteArray> fetchPage(const QString &address)
{
    // Makes a real request on every call, so fetching an address uses up a token that is good for
    // one visit. A timeout gives status 0, which no HTTP answer has. The proxy is switched off so
    // that the system's settings cannot divert requests for the local service.
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    // Attaching the spy after get() loses nothing, because the reply reports its end only once the
    // event loop runs, and that happens inside wait().
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(TestSuite::guardMs(kQueueWaitMs)))
        return {0, QByteArray()};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// The client token in an opened address, as it travelled.
QString tokenIn(const QString &address)
{
    // FullyDecoded undoes all percent escapes, so the result is the plain token, which can be
    // encoded again to rebuild the address. An address without the parameter gives an empty
    // string, so callers that need a token check for that.
    return QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("ctoken"), QUrl::FullyDecoded);
}

} // namespace

// Covers a single row without panel or hub: the tests set state and progress directly and read
// back text, buttons, pixels and emitted signals.
class TestUploadTaskRow : public QObject
{
    Q_OBJECT

private slots:
    void statusAndButtonsByState_data();
    void statusAndButtonsByState();
    void progressTurnsAWaitingRowUploading();
    void ringStartsAtTwelveOClock();
    void titleElidedAgainOnResize();
    void coverPictures_data();
    void coverPictures();
    void defaultCoverShips();
    void buttonsReportTheTask();
};

// "rfsc": which of retry, info, save and close show.
void TestUploadTaskRow::statusAndButtonsByState_data()
{
    // States are given as plain numbers, since two of the cases lie outside the known range of 0
    // to 3 and have no enumerator.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("waiting") << 0 << "Pending" << "---c";
    QTest::newRow("uploading") << 1 << "0%" << "--sc";
    QTest::newRow("failed") << 2 << "Upload failed" << "r-sc";
    QTest::newRow("done") << 3 << "Done" << "-i--";
    // The status text falls back to "Pending" for a code the row does not know, while the buttons
    // stay as they were. "r-sc" is therefore the set left by the failed state that the test
    // applies first.
    QTest::newRow("unknown code keeps the buttons") << 7 << "Pending" << "r-sc";
    QTest::newRow("negative code") << -1 << "Pending" << "r-sc";
}

void TestUploadTaskRow::statusAndButtonsByState()
{
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(QString, buttons);
    CUploadTaskWidget row(QStringLiteral("t1"), QStringLiteral("Title"), QString());
    QCOMPARE(row.size(), QSize(322, CUploadTaskWidget::rowHeight()));
    // Failed is set first so that every case starts from the same buttons, "r-sc". Only that makes
    // "keeps the buttons" testable for unknown codes: a fresh row would have a different set to
    // keep.
    row.setTaskState(UploadFailed);
    row.setTaskState(state);
    QCOMPARE(row.statusText(), status);
    QCOMPARE(shownButtons(&row), buttons);
    // The colour is looked for in the style sheet's text, and the search respects case, so the hex
    // digits must be spelled exactly as the row writes them.
    const QString style = row.findChild<QLabel *>(QStringLiteral("statusLabel"))->styleSheet();
    QVERIFY(style.contains(state == UploadFailed ? QLatin1String("#D93535") : QLatin1String("#7E8299")));
    // An unknown code draws no mark: the label stays one plain colour.
    const QImage mark = stateMarkOf(row);
    // Compares each pixel with the top left one; a single different pixel proves that something
    // was drawn. Codes 0 to 3 must leave a mark and others must not, hence the comparison with the
    // range test below.
    bool plain = true;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x)
            plain = plain && mark.pixel(x, y) == mark.pixel(0, 0);
    }
    QCOMPARE(plain, state < 0 || state > 3);
    // The info button, once shown, stays for the rest of the row's life.
    row.setTaskState(UploadDone);
    row.setTaskState(UploadFailed);
    QVERIFY(rowButton(&row, "infoButton")->isVisibleTo(&row));
}

void TestUploadTaskRow::progressTurnsAWaitingRowUploading()
{
    // The row starts out waiting. Reports of 0 and 100 leave it so, though the 100 is stored; the
    // 50 makes it uploading, with the percentage as status text and the uploading buttons.
    CUploadTaskWidget row(QStringLiteral("t1"), QStringLiteral("Title"), QString());
    row.setProgress(0);
    QCOMPARE(row.taskState(), int(UploadWaiting));
    row.setProgress(100);
    QCOMPARE(row.taskState(), int(UploadWaiting));
    QCOMPARE(row.progress(), 100);
    row.setProgress(50);
    QCOMPARE(row.taskState(), int(Uploading));
    QCOMPARE(row.statusText(), QStringLiteral("50%"));
    QCOMPARE(shownButtons(&row), QStringLiteral("--sc"));
    // Going back to waiting clears the progress, here from 40 to 0, so a retried upload does not
    // begin with the figure of the failed attempt.
    row.setProgress(40);
    row.setTaskState(UploadWaiting);
    QCOMPARE(row.progress(), 0);
    // Out of range values are kept; the ring stays within its circle.
    row.setTaskState(Uploading);
    row.setProgress(150);
    QCOMPARE(row.progress(), 150);
    QCOMPARE(row.statusText(), QStringLiteral("150%"));
    // In the 16 by 16 mark this pixel is at the lower left, in the third quarter clockwise from
    // twelve. Blue there shows that 150 per cent still paints the ring around to that side.
    QVERIFY(isRingBlue(stateMarkOf(row).pixel(5, 11)));
    row.setProgress(-5);
    QCOMPARE(row.progress(), -5);
    // This one is at the upper right, in the first quarter, which any positive progress starts to
    // fill. At -5 it must stay free of blue.
    QVERIFY(!isRingBlue(stateMarkOf(row).pixel(11, 5)));
}

// A quarter ring covers twelve to three o'clock, nothing else.
void TestUploadTaskRow::ringStartsAtTwelveOClock()
{
    // 25 per cent of 360 degrees is 90, one quarter. The four probes lie one in each quarter and
    // only the upper right may be blue. Qt counts arc angles anticlockwise from three o'clock, so
    // a wrong start or sign in the painting would light another quarter.
    CUploadTaskWidget row(QStringLiteral("t1"), QStringLiteral("Title"), QString());
    row.setProgress(25);
    const QImage mark = stateMarkOf(row);
    QCOMPARE(mark.size(), QSize(16, 16));
    QVERIFY(isRingBlue(mark.pixel(10, 6)));
    QVERIFY(!isRingBlue(mark.pixel(10, 10)));
    QVERIFY(!isRingBlue(mark.pixel(6, 10)));
    QVERIFY(!isRingBlue(mark.pixel(6, 6)));
}

void TestUploadTaskRow::titleElidedAgainOnResize()
{
    // Long enough not to fit the label at the row's normal width of 322, so it must be shortened
    // there.
    const QString title = QStringLiteral("A lecture on the long history of the river valleys and their towns");
    CUploadTaskWidget row(QStringLiteral("t1"), title, QString());
    // The row is shown because the label gets its real width from the layout. The checks after it
    // retry, since layout and resize events arrive through the event loop.
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *label = row.findChild<QLabel *>(QStringLiteral("titleLabel"));
    QTRY_VERIFY(label->text().endsWith(QChar(0x2026)));
    // The expected text is computed from the label's own font and width, so the test holds
    // whatever font the machine has. 0x2026 above is the ellipsis character that Qt puts at the
    // cut.
    QCOMPARE(label->text(), label->fontMetrics().elidedText(title, Qt::ElideRight, label->width()));
    const QString narrow = label->text();
    // Widening the row must bring back letters. That works only if the row keeps the full title
    // and shortens it anew; shortening the text already shown could never make it longer.
    row.setFixedWidth(560);
    QTRY_VERIFY(label->text().size() > narrow.size());
    QCOMPARE(label->text(), label->fontMetrics().elidedText(title, Qt::ElideRight, label->width()));
}

void TestUploadTaskRow::coverPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: no file
    QTest::addColumn<bool>("picture");
    QImage red(160, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture is encoded in memory, so the same bytes can serve whole as the good case and cut
    // as the damaged one.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    QTest::newRow("picture") << png << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("this is no picture") << false;
    // Sixty bytes keep the PNG signature and header but break off before the picture data is
    // complete. The format is recognised and the decoding fails, a different path from bytes that
    // are no picture at all.
    QTest::newRow("cut short") << png.left(60) << false;
}

// The cover sits on the dark ground; without a picture the ground alone.
void TestUploadTaskRow::coverPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cover.png"));
    // For the missing case no file is created and the path points nowhere. Otherwise the file
    // object ends with this block, which flushes and closes it before the row's constructor reads
    // the path.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    CUploadTaskWidget row(QStringLiteral("t1"), QStringLiteral("Title"), path);
    const QImage cover = row.findChild<QLabel *>(QStringLiteral("coverLabel"))->pixmap()->toImage();
    QCOMPARE(cover.size(), QSize(74, 42));
    // The centre of the 74 by 42 cover. Pure red gives a high red channel there; without a picture
    // the dark ground shows through with exactly 0x33, which is 51 and well below the limit of
    // 200.
    const QRgb middle = cover.pixel(37, 21);
    QCOMPARE(qRed(middle) > 200, picture);
    if (!picture)
        QCOMPARE(qRed(middle), 0x33);
}

// A video published without a cover of its own shows the installed poster:
// its play mark, light, in the middle of the row's cover, not the dark ground.
void TestUploadTaskRow::defaultCoverShips()
{
    // Two separate checks: the manager must name the expected file, and a readable picture of that
    // name must lie beside the built application. Either could break without the other.
    QCOMPARE(QFileInfo(UploadManager::defaultCoverPath()).fileName(), QStringLiteral("videodefaultposter.png"));
    const QString installed = BuildPaths::appDir() + QStringLiteral("/defaultimages/videodefaultposter.png");
    QVERIFY2(!QImage(installed).isNull(), qPrintable(installed));
    CUploadTaskWidget row(QStringLiteral("t1"), QStringLiteral("Title"), installed);
    const QImage cover = row.findChild<QLabel *>(QStringLiteral("coverLabel"))->pixmap()->toImage();
    // The second probe, near the left edge, has to be dark. Together the two rule out both the
    // bare ground, which has no light centre, and a plain light picture.
    QVERIFY(qGray(cover.pixel(37, 21)) > 200);
    QVERIFY(qGray(cover.pixel(6, 21)) < 80);
}

void TestUploadTaskRow::buttonsReportTheTask()
{
    CUploadTaskWidget row(QStringLiteral("t7"), QStringLiteral("Title"), QString());
    row.setTaskState(UploadFailed);
    // Clicks are sent to real buttons, so the row has to be on screen and in a state that shows
    // retry, save and close; failed is one that does.
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy retry(&row, &CUploadTaskWidget::signalRetry);
    QSignalSpy save(&row, &CUploadTaskWidget::signalSaveVideoToLocal);
    QSignalSpy cancel(&row, &CUploadTaskWidget::signalCancel);
    QTest::mouseClick(rowButton(&row, "retryButton"), Qt::LeftButton);
    QTest::mouseClick(rowButton(&row, "saveButton"), Qt::LeftButton);
    QWidget *close = rowButton(&row, "closeButton");
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(retry.size(), 1);
    QCOMPARE(retry.first().at(0).toString(), QStringLiteral("t7"));
    QCOMPARE(save.size(), 1);
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(cancel.first().at(1).toInt(), int(UploadFailed));
    // The third argument is the middle of the close button's lower edge in screen coordinates. The
    // panel places the cancel popover from this point, so a change here moves the popover.
    QCOMPARE(cancel.first().at(2).toPoint(), close->mapToGlobal(QPoint(close->width() / 2, close->height())));
    // The info button of a row that is not done does nothing.
    QSignalSpy hide(&row, &CUploadTaskWidget::signalHide);
    // The slot is called directly because a failed row shows no info button to click. It must not
    // emit signalHide, which would close the panel without a page to open.
    row.slotInfo();
    QCOMPARE(hide.size(), 0);
}

// Covers the popover by itself: how its two buttons answer and how it treats presses that fall
// outside it.
class TestUnpublishPopover : public QObject
{
    Q_OBJECT

private slots:
    void answers();
    void pressOutsideOnlyHides();
};

void TestUnpublishPopover::answers()
{
    for (const char *background : {CUnpublishWidget::BelowBackground, CUnpublishWidget::AboveBackground}) {
        // The guarded pointer turns null if the popover deletes itself, which would make the check
        // at the end of the loop fail. The popover has no parent here, so the test has to delete
        // it.
        QPointer<CUnpublishWidget> popover = new CUnpublishWidget(QLatin1String(background));
        QCOMPARE(popover->size(), QSize(310, 166));
        // Compares addresses, not text, which works because the loop takes its values from these
        // same constants.
        const bool above = background == CUnpublishWidget::AboveBackground;
        // The two backgrounds swap the top and bottom margins, 33 and 35. Their sum stays 68, so
        // the popover is 310 by 166 either way and only the content shifts by two pixels.
        QCOMPARE(popover->layout()->contentsMargins(), QMargins(31, above ? 35 : 33, 31, above ? 33 : 35));
        // Set twice on purpose: the later call must replace both id and state, so the signal below
        // has to carry "t3" and failed, with nothing left of "first".
        popover->setTaskInfo(QStringLiteral("first"), 1);
        popover->setTaskInfo(QStringLiteral("t3"), UploadFailed);
        QSignalSpy stop(popover.data(), &CUnpublishWidget::signalStopPublish);
        popover->show();
        QVERIFY(QTest::qWaitForWindowExposed(popover.data()));
        // Discarding only hides the popover. It can then be shown again with its task still set,
        // which the second half relies on: it clicks stop without another setTaskInfo.
        QTest::mouseClick(popover->findChild<QPushButton *>(QStringLiteral("discardButton")), Qt::LeftButton);
        QVERIFY(!popover->isVisible());
        QCOMPARE(stop.size(), 0);
        popover->show();
        QVERIFY(QTest::qWaitForWindowExposed(popover.data()));
        QTest::mouseClick(popover->findChild<QPushButton *>(QStringLiteral("stopUploadingButton")), Qt::LeftButton);
        QVERIFY(!popover->isVisible());
        QCOMPARE(stop.size(), 1);
        QCOMPARE(stop.first().at(0).toString(), QStringLiteral("t3"));
        QCOMPARE(stop.first().at(1).toInt(), int(UploadFailed));
        // Hidden, not gone: its owner deletes it.
        QVERIFY(popover);
        delete popover;
    }
}

// While shown, a press beside it hides it and goes no further; hidden, it
// lets every press through.
void TestUnpublishPopover::pressOutsideOnlyHides()
{
    // The button stands clear of the popover, which covers 310 by 166 pixels from (100, 100). The
    // same click is made twice: the first is swallowed while the popover is up, the second
    // arrives.
    QPushButton elsewhere(QStringLiteral("Elsewhere"));
    elsewhere.setGeometry(700, 500, 120, 40);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    CUnpublishWidget popover(QLatin1String(CUnpublishWidget::BelowBackground));
    popover.move(100, 100);
    popover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popover));
    QSignalSpy clicked(&elsewhere, &QPushButton::clicked);
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QVERIFY(!popover.isVisible());
    QCOMPARE(clicked.size(), 0);
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

// Covers the panel with the hub but without upload manager or service. The tests emit the reports
// an uploader would send and record the panel's requests, so nothing answers a request unless the
// test does.
class TestPublishQueuePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heightFollowsTheCurrentTeamsRows_data();
    void heightFollowsTheCurrentTeamsRows();
    void rowsStayOnTheirTeamsPage();
    void reportsReachKnownRowsOnly();
    void failureWithAReasonOffersARetry();
    void failureNoticeGoesWithItsRow_data();
    void failureNoticeGoesWithItsRow();
    void failureOfAnUnlistedVideoOffersNoRetry();
    void rowButtonsAskTheHubTrackingFirst();
    void popoverBelowOrAboveTheCloseButton();
    void cancellingTheLastRowShowsTheEmptyPage();
    void popoverHidesWhenARowFailsOrFinishes();
    void pressesOutsideThePanel();
    void hidesWithTheMainWindow();

private:
    // A shown panel at a known place.
    void showPanel();
    std::unique_ptr<CPublishQueueWidget> m_panel;
};

void TestPublishQueuePanel::init()
{
    // The current team is kept in a shared settings object and outlasts a test, so it is set back
    // to "0", the personal team, before the new panel is built from it.
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    m_panel = std::make_unique<CPublishQueueWidget>();
}

void TestPublishQueuePanel::cleanup()
{
    // The panel listens to the shared hub. Destroying it here, even after a failed check, keeps it
    // from reacting to the signals of the next test.
    m_panel.reset();
}

void TestPublishQueuePanel::showPanel()
{
    // A fixed place makes geometry predictable. At 402 wide and at most 573 high the panel ends at
    // (602, 673), which leaves room for a button at (900, 700) that is surely outside.
    m_panel->move(200, 100);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

// The panel is its list area plus 120 for its frame and title, 396 to 573
// high; beyond that the list scrolls.
void TestPublishQueuePanel::heightFollowsTheCurrentTeamsRows_data()
{
    // A row takes 66 pixels and rows are 2 apart, so the list needs rows * 68 - 2. Five rows give
    // 338, plus 120 makes 458. Four give 270 and 390, which is raised to 396. Seven would need 474
    // and are cut to 453, the most that fits into 573.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("listArea");
    QTest::addColumn<int>("height");
    QTest::newRow("empty") << 0 << 0 << 396;
    QTest::newRow("one") << 1 << 66 << 396;
    QTest::newRow("two") << 2 << 134 << 396;
    QTest::newRow("four") << 4 << 270 << 396;
    QTest::newRow("five") << 5 << 338 << 458;
    QTest::newRow("six") << 6 << 406 << 526;
    QTest::newRow("seven") << 7 << 453 << 573;
    QTest::newRow("eight") << 8 << 453 << 573;
}

void TestPublishQueuePanel::heightFollowsTheCurrentTeamsRows()
{
    QFETCH(int, rows);
    QFETCH(int, listArea);
    QFETCH(int, height);
    // The spy is set up and the panel shown before any row is announced, so the requests for
    // placement seen here come from the growing list.
    QSignalSpy refresh(m_panel.get(), &CPublishQueueWidget::sigRefresh);
    showPanel();
    for (int i = 0; i < rows; ++i)
        announceTask(QStringLiteral("t%1").arg(i), QStringLiteral("0"));
    QCOMPARE(m_panel->size(), QSize(402, height));
    QCOMPARE(PublishQueueTestAccess::listAreaHeight(*m_panel), listArea);
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel),
             rows > 0 ? int(CPublishQueueWidget::PersonalPage) : int(CPublishQueueWidget::EmptyPage));
    // Shown, the panel asks to be placed again after every change of size.
    QCOMPARE(refresh.isEmpty(), rows == 0);
    if (rows == 0)
        return;
    // Every row lies inside the list's content, the last one too.
    QWidget *last = m_panel->taskWidget(QStringLiteral("t%1").arg(rows - 1));
    // QRect's bottom() is the last row of pixels inside the rectangle, one less than top plus
    // height, hence the + 1. With seven rows the last one ends at 474.
    QTRY_COMPARE(last->geometry().bottom() + 1, rows * 68 - 2);
    // Climbs from the row to its page, from there to the scroll area's viewport and then to the
    // area itself. A further container around the rows would break this chain, and the check below
    // would catch it.
    auto *area = qobject_cast<QScrollArea *>(last->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(area);
    // The scroll range is what the content has beyond the visible area: 474 - 453 = 21 for seven
    // rows, and zero while everything fits.
    QTRY_COMPARE(area->verticalScrollBar()->maximum(), qMax(0, rows * 68 - 2 - listArea));
    // The list area lies inside the panel's painted frame.
    QVERIFY(area->mapTo(m_panel.get(), QPoint(0, area->height())).y() <= m_panel->height() - 42);
}

// Rows sit on the page of the team they were announced with, in
// announcement order; the panel shows the current team's page.
void TestPublishQueuePanel::rowsStayOnTheirTeamsPage()
{
    MessageCapture log;
    announceTask(QStringLiteral("p1"), QStringLiteral("0"));
    announceTask(QStringLiteral("a1"), QStringLiteral("team-a"));
    announceTask(QStringLiteral("p2"), QStringLiteral("0"));
    announceTask(QStringLiteral("a2"), QStringLiteral("team-a"), UploadFailed);
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::PersonalPage));
    QCOMPARE(m_panel->size(), QSize(402, 396));
    // Four tasks were announced but the height counts only the two of the current team: 2 * 68 - 2
    // = 134.
    QCOMPARE(PublishQueueTestAccess::listAreaHeight(*m_panel), 134);
    // Pages for teams are added behind the fixed ones in the order the teams are first seen, so
    // team-a gets index 2 and the next new team 3.
    const int teamPage = m_panel->pageIndexOf(QStringLiteral("team-a"));
    QCOMPARE(teamPage, 2);
    // A second announcement adds nothing.
    announceTask(QStringLiteral("a1"), QStringLiteral("team-a"));
    QCOMPARE(log.count(QStringLiteral("the task has added to the queue")), 1);

    // The rows in layout order on the page of a given row.
    const auto pageOrder = [this](const QString &taskOnPage) {
        QStringList ids;
        QLayout *rows = m_panel->taskWidget(taskOnPage)->parentWidget()->layout();
        for (int i = 0; i < rows->count(); ++i)
            ids << qobject_cast<CUploadTaskWidget *>(rows->itemAt(i)->widget())->taskId();
        return ids;
    };
    QCOMPARE(pageOrder(QStringLiteral("p1")), (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    QCOMPARE(pageOrder(QStringLiteral("a1")), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));

    // The stored setting is changed before the signal goes out, so whichever of the two the panel
    // consults while handling it, it finds the same team.
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team-a"));
    emit BridgeConnector::getInstance()->signalCurrentTeamChanged(QStringLiteral("team-a"), 0);
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), teamPage);
    // A team never seen gets a page of its own and the empty page shows.
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("team-new"));
    emit BridgeConnector::getInstance()->signalCurrentTeamChanged(QStringLiteral("team-new"), 0);
    QCOMPARE(m_panel->pageIndexOf(QStringLiteral("team-new")), 3);
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::EmptyPage));
    QCOMPARE(m_panel->size(), QSize(402, 396));
    // A task of another team keeps the empty page.
    announceTask(QStringLiteral("p3"), QStringLiteral("0"));
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::EmptyPage));
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
}

// Reports for ids the panel never listed change nothing and add nothing;
// a failed, retried or done row keeps its place.
void TestPublishQueuePanel::reportsReachKnownRowsOnly()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    announceTask(QStringLiteral("t1"), QStringLiteral("0"));
    announceTask(QStringLiteral("t2"), QStringLiteral("0"));
    // Remembered to compare at the end: a row that was removed and added again would land behind
    // t2 and so at another place.
    const QPoint firstAt = m_panel->taskWidget(QStringLiteral("t1"))->pos();
    // The empty id is tried along with the unknown one. Each kind of report is sent for both, and
    // none may create a row.
    for (const QString &unknown : {QStringLiteral("nope"), QString()}) {
        emit hub->signalUpdatePublishProgress(unknown, 50);
        emit hub->signalOneVideoFailed(unknown);
        emit hub->signalOneVideoSucceed(unknown, QStringLiteral("v"), QString(), QStringLiteral("0"),
                                        QStringLiteral("0"), QString());
        emit hub->signalRepublishTaskBegin(unknown);
        emit hub->signalSaveLocalEnd(unknown);
        QVERIFY(!m_panel->taskWidget(unknown));
    }
    emit hub->signalUpdatePublishProgress(QStringLiteral("t1"), 37);
    QCOMPARE(m_panel->taskWidget(QStringLiteral("t1"))->statusText(), QStringLiteral("37%"));
    QCOMPARE(m_panel->size(), QSize(402, 396));
    emit hub->signalOneVideoFailed(QStringLiteral("t1"));
    QCOMPARE(m_panel->taskWidget(QStringLiteral("t1"))->taskState(), int(UploadFailed));
    emit hub->signalRepublishTaskBegin(QStringLiteral("t1"));
    QCOMPARE(m_panel->taskWidget(QStringLiteral("t1"))->taskState(), int(UploadWaiting));
    emit hub->signalOneVideoSucceed(QStringLiteral("t1"), QStringLiteral("v 1"), QString(), QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("f"));
    CUploadTaskWidget *done = m_panel->taskWidget(QStringLiteral("t1"));
    QCOMPARE(done->statusText(), QStringLiteral("Done"));
    // The space in the id "v 1" is escaped as %20. The token stays a placeholder in the stored
    // address and is filled in when the page is opened, since each opening needs a new one.
    QVERIFY(done->detailPageAddress().endsWith(QStringLiteral("/video/detail/v%201?teamid=0&spaceid=0&ctoken={ctoken}")));
    QCOMPARE(done->pos(), firstAt);
    // The end of a local save removes its row. t1 is still listed, though done, so the personal
    // page stays.
    emit hub->signalSaveLocalEnd(QStringLiteral("t2"));
    QVERIFY(!m_panel->taskWidget(QStringLiteral("t2")));
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::PersonalPage));
}

// The panel is mostly closed when an upload fails: a reason is said over
// the studio, and the notice's retry asks as the row's does.
void TestPublishQueuePanel::failureWithAReasonOffersARetry()
{
    QueueHubRequests hub;
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), Uploading, QStringLiteral("Harbour walk"));
    // Without a reason the row turns failed and no notice appears. The second report, for the row
    // that has already failed, brings the reason and with it the notice.
    emit BridgeConnector::getInstance()->signalOneVideoFailed(QStringLiteral("t1"));
    QCOMPARE(m_panel->taskWidget(QStringLiteral("t1"))->taskState(), int(UploadFailed));
    QVERIFY(!failureNotice());
    emit BridgeConnector::getInstance()->signalOneVideoFailed(QStringLiteral("t1"),
                                                             QStringLiteral("The upload service did not answer."));
    QTRY_VERIFY(failureNotice());
    const QString text = failureNotice()->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
    QVERIFY2(text.contains(QLatin1String("Harbour walk")) && text.contains(QLatin1String("did not answer")),
             qPrintable(text));
    // Closing may hide the notice or delete it, and the guarded pointer allows for both: the final
    // check accepts a null pointer as well as a hidden window.
    QPointer<QWidget> shown = failureNotice();
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
    QCOMPARE(hub.sent, (QStringList{QStringLiteral("track republish"), QStringLiteral("retry t1")}));
    QTRY_VERIFY(shown.isNull() || !shown->isVisible());
}

void TestPublishQueuePanel::failureNoticeGoesWithItsRow_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("cancel uploading in the popover") << "cancel";
    QTest::newRow("a save that removes the task") << "save";
    QTest::newRow("retried from its row") << "retry";
    QTest::newRow("retried elsewhere") << "retried";
    QTest::newRow("done after all") << "done";
}

// The notice never outlives the failed row it names: its retry cannot act
// on a task that is gone, waiting again or done.
void TestPublishQueuePanel::failureNoticeGoesWithItsRow()
{
    QFETCH(QString, road);
    BridgeConnector *hubSignals = BridgeConnector::getInstance();
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), Uploading, QStringLiteral("Harbour walk"));
    showPanel();
    emit hubSignals->signalOneVideoFailed(QStringLiteral("t1"), QStringLiteral("The upload service did not answer."));
    QTRY_VERIFY(failureNotice());
    QPointer<QWidget> shown = failureNotice();
    // Created only after the failure has been reported, so the list holds just what the chosen way
    // of leaving the failed state sends.
    QueueHubRequests hub;
    CUploadTaskWidget *row = m_panel->taskWidget(QStringLiteral("t1"));
    if (road == QLatin1String("cancel")) {
        QTest::mouseClick(rowButton(row, "closeButton"), Qt::LeftButton);
        CUnpublishWidget *popover = PublishQueueTestAccess::unpublishWidget(*m_panel);
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        QTest::mouseClick(popover->findChild<QPushButton *>(QStringLiteral("stopUploadingButton")), Qt::LeftButton);
    } else if (road == QLatin1String("save")) {
        emit hubSignals->signalSaveLocalEnd(QStringLiteral("t1"));
    } else if (road == QLatin1String("retry")) {
        // The click only asks the hub for a retry. No manager is present to answer, so the test
        // itself reports that the new attempt begins, and that report puts the row back to
        // waiting.
        QTest::mouseClick(rowButton(row, "retryButton"), Qt::LeftButton);
        emit hubSignals->signalRepublishTaskBegin(QStringLiteral("t1"));
    } else if (road == QLatin1String("retried")) {
        emit hubSignals->signalRepublishTaskBegin(QStringLiteral("t1"));
    } else {
        emit hubSignals->signalOneVideoSucceed(QStringLiteral("t1"), QStringLiteral("v"), QString(),
                                               QStringLiteral("0"), QStringLiteral("0"), QString());
    }
    QTRY_VERIFY(shown.isNull() || !shown->isVisible());
    // Some of these ways send requests of their own: cancelling and retrying from the row send two
    // each, the others none. The count is taken afterwards, and a late retry for the same task
    // must not raise it.
    const int asked = hub.sent.size();
    PublishQueueTestAccess::retry(*m_panel, QStringLiteral("t1"));
    QCOMPARE(hub.sent.size(), asked);
}

// A failure reported for a task the list no longer holds says so, with
// nothing to retry.
void TestPublishQueuePanel::failureOfAnUnlistedVideoOffersNoRetry()
{
    QueueHubRequests hub;
    emit BridgeConnector::getInstance()->signalOneVideoFailed(QStringLiteral("gone"),
                                                             QStringLiteral("The upload service did not answer."));
    QTRY_VERIFY(failureNotice());
    QPointer<QWidget> shown = failureNotice();
    // With no row there is nothing to try again, so the confirm button reads "Close" and clicking
    // it must send neither a tracking entry nor a retry.
    QVERIFY(shown->findChild<QLabel *>(QStringLiteral("messageLabel"))->text().contains(QLatin1String("no longer")));
    auto *confirm = shown->findChild<QPushButton *>(QStringLiteral("confirmButton"));
    QCOMPARE(confirm->text(), QStringLiteral("Close"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(shown.isNull() || !shown->isVisible());
    QVERIFY(hub.sent.isEmpty());
}

void TestPublishQueuePanel::rowButtonsAskTheHubTrackingFirst()
{
    QueueHubRequests hub;
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), UploadFailed);
    showPanel();
    CUploadTaskWidget *row = m_panel->taskWidget(QStringLiteral("t1"));
    QTest::mouseClick(rowButton(row, "retryButton"), Qt::LeftButton);
    QTest::mouseClick(rowButton(row, "saveButton"), Qt::LeftButton);
    // Each click sends its tracking entry before the request itself. The flag 0 asks for a copy
    // without removing the task, and the row stays listed after both requests.
    QCOMPARE(hub.sent, (QStringList{QStringLiteral("track republish"), QStringLiteral("retry t1"),
                                    QStringLiteral("track fail_save"), QStringLiteral("save t1 0")}));
    QVERIFY(m_panel->taskWidget(QStringLiteral("t1")));
}

// Below the close button while it fits in the panel, above it near the
// foot; one popover at a time.
void TestPublishQueuePanel::popoverBelowOrAboveTheCloseButton()
{
    // Five rows make the panel 458 high, which leaves room for the popover under the first close
    // button but not under the last.
    for (int i = 0; i < 5; ++i)
        announceTask(QStringLiteral("t%1").arg(i), QStringLiteral("0"), Uploading);
    showPanel();
    QWidget *firstClose = rowButton(m_panel->taskWidget(QStringLiteral("t0")), "closeButton");
    QTest::mouseClick(firstClose, Qt::LeftButton);
    QPointer<CUnpublishWidget> below = PublishQueueTestAccess::unpublishWidget(*m_panel);
    QVERIFY(below);
    QVERIFY(QTest::qWaitForWindowExposed(below.data()));
    const QPoint anchor = firstClose->mapToGlobal(QPoint(firstClose->width() / 2, firstClose->height()));
    // The popover starts 275 pixels left of the button's middle. Being 310 wide, it reaches 35
    // pixels past it on the right, and it overlaps the button's lower edge by 11.
    QCOMPARE(below->pos(), anchor + QPoint(-275, -11));
    QCOMPARE(below->layout()->contentsMargins().top(), 33);

    QWidget *lastClose = rowButton(m_panel->taskWidget(QStringLiteral("t4")), "closeButton");
    // The slot is called directly because a click would not get through: the open popover takes a
    // press beside it and merely hides. The panel must replace the first popover at once, which
    // the guarded pointer shows by turning null.
    m_panel->slotCancelPublish(QStringLiteral("t4"), Uploading,
                               lastClose->mapToGlobal(QPoint(lastClose->width() / 2, lastClose->height())));
    QVERIFY(!below);
    CUnpublishWidget *above = PublishQueueTestAccess::unpublishWidget(*m_panel);
    const QPoint lastAnchor = lastClose->mapToGlobal(QPoint(lastClose->width() / 2, lastClose->height()));
    // Confirms the premise of this half: 156 pixels below the anchor lies beyond the panel's foot,
    // so the popover has to go above.
    QVERIFY(lastAnchor.y() + 156 > m_panel->mapToGlobal(QPoint(0, m_panel->height())).y());
    // Starting 183 pixels higher and being 166 high, the popover ends 17 pixels above the button's
    // lower edge.
    QCOMPARE(above->pos(), lastAnchor + QPoint(-275, -183));
    QCOMPARE(above->layout()->contentsMargins().top(), 35);
    // Both places lie inside the panel.
    QVERIFY(QRect(m_panel->pos(), m_panel->size()).contains(QRect(above->pos(), above->size())));
}

void TestPublishQueuePanel::cancellingTheLastRowShowsTheEmptyPage()
{
    QueueHubRequests hub;
    for (int i = 0; i < 5; ++i)
        announceTask(QStringLiteral("t%1").arg(i), QStringLiteral("0"));
    showPanel();
    QCOMPARE(m_panel->height(), 458);
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("t%1").arg(i);
        QTest::mouseClick(rowButton(m_panel->taskWidget(id), "closeButton"), Qt::LeftButton);
        // Fetched anew in each round, since the panel makes a new popover for every cancel and a
        // pointer from the round before would be stale.
        CUnpublishWidget *popover = PublishQueueTestAccess::unpublishWidget(*m_panel);
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        QTest::mouseClick(popover->findChild<QPushButton *>(QStringLiteral("stopUploadingButton")), Qt::LeftButton);
        QVERIFY(!m_panel->taskWidget(id));
        // The popover is a window apart from the panel. A click in it must not count as a press
        // outside, which would close the panel.
        QVERIFY(m_panel->isVisible());
    }
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::EmptyPage));
    QCOMPARE(m_panel->size(), QSize(402, 396));
    // Each cancel sends two requests, tracking first. The first four rows account for entries 0 to
    // 7, so mid(8) leaves the pair for t4, and five rows make ten in all.
    QCOMPARE(hub.sent.mid(8), (QStringList{QStringLiteral("track stop_publishing"), QStringLiteral("remove t4")}));
    QCOMPARE(hub.sent.size(), 10);
}

void TestPublishQueuePanel::popoverHidesWhenARowFailsOrFinishes()
{
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), Uploading);
    announceTask(QStringLiteral("t2"), QStringLiteral("0"), Uploading);
    announceTask(QStringLiteral("t3"), QStringLiteral("0"), Uploading);
    showPanel();
    // The popover belongs to t1 in both rounds. Two other rows supply the events, t2 by failing
    // and t3 by finishing, so each round brings a real change of state in a row the popover is not
    // about.
    for (const bool fails : {true, false}) {
        QTest::mouseClick(rowButton(m_panel->taskWidget(QStringLiteral("t1")), "closeButton"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(PublishQueueTestAccess::unpublishWidget(*m_panel)));
        // Another row's report hides it; a report that changes nothing does not.
        emit BridgeConnector::getInstance()->signalUpdatePublishProgress(QStringLiteral("t1"), 30);
        QVERIFY(PublishQueueTestAccess::unpublishWidget(*m_panel)->isVisible());
        if (fails)
            emit BridgeConnector::getInstance()->signalOneVideoFailed(QStringLiteral("t2"));
        else
            emit BridgeConnector::getInstance()->signalOneVideoSucceed(QStringLiteral("t3"), QStringLiteral("v"),
                                                                      QString(), QStringLiteral("0"),
                                                                      QStringLiteral("0"), QString());
        QVERIFY(!PublishQueueTestAccess::unpublishWidget(*m_panel)->isVisible());
        QVERIFY(m_panel->isVisible());
    }
}

// Without a popover a press outside hides the panel and still reaches what
// was pressed; with one, the press only hides the popover.
void TestPublishQueuePanel::pressesOutsideThePanel()
{
    QPushButton elsewhere(QStringLiteral("Elsewhere"));
    elsewhere.setGeometry(900, 700, 120, 40);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    QSignalSpy clicked(&elsewhere, &QPushButton::clicked);
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), Uploading);
    showPanel();

    // A press on the panel's own title is inside and must leave it open; this is checked first,
    // while no popover is up.
    QTest::mouseClick(m_panel->findChild<QWidget *>(QStringLiteral("TitleWidget")), Qt::LeftButton);
    QVERIFY(m_panel->isVisible());
    QTest::mouseClick(rowButton(m_panel->taskWidget(QStringLiteral("t1")), "closeButton"), Qt::LeftButton);
    CUnpublishWidget *popover = PublishQueueTestAccess::unpublishWidget(*m_panel);
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QVERIFY(!popover->isVisible());
    QVERIFY(m_panel->isVisible());
    QCOMPARE(clicked.size(), 0);
    // A press inside the popover keeps both.
    QTest::mouseClick(rowButton(m_panel->taskWidget(QStringLiteral("t1")), "closeButton"), Qt::LeftButton);
    popover = PublishQueueTestAccess::unpublishWidget(*m_panel);
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    // The point lies within the popover's 310 by 166 pixels. Neither the popover nor the panel may
    // take it for a press outside.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(popover->isVisible());
    QVERIFY(m_panel->isVisible());
    // Hidden by hand so that the next press finds the panel alone. It then closes the panel and
    // still reaches the button, whose count goes from 0 to 1.
    popover->hide();

    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(clicked.size(), 1);
}

void TestPublishQueuePanel::hidesWithTheMainWindow()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    announceTask(QStringLiteral("t1"), QStringLiteral("0"), Uploading);
    // Three signals that must have the same effect: minimising, a general request to hide popups
    // and a recording started by hotkey. Each runs against a shown panel with an open popover,
    // because the popover is a window of its own and must vanish too.
    const std::function<void()> hiders[] = {
        [hub] { emit hub->signalMainWindowMinisized(); },
        [hub] { emit hub->signalHidePopupDialog(); },
        [hub] { emit hub->signalHidePopupDlgWhenStartRecordByHotkey(); },
    };
    for (const auto &hider : hiders) {
        // The signal before has hidden the panel, so it is shown again each time. The row is the
        // same one throughout, which works only because hiding does not clear the list.
        showPanel();
        QTest::mouseClick(rowButton(m_panel->taskWidget(QStringLiteral("t1")), "closeButton"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(PublishQueueTestAccess::unpublishWidget(*m_panel)));
        hider();
        QVERIFY(!m_panel->isVisible());
        QVERIFY(!PublishQueueTestAccess::unpublishWidget(*m_panel)->isVisible());
        // Hiding keeps the rows.
        QVERIFY(m_panel->taskWidget(QStringLiteral("t1")));
    }
}

// The panel with the local service: the account's and a video's pages open
// with a fresh client token, and the upload manager drives the rows.
class TestPublishQueueFlows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainPageOpensTheAccountsVideos();
    void uploadReachesDoneAndItsPageOpensOnce();
    void managerAnswersTheRows();

private:
    // Declared in order of dependence: the service works in a folder inside the temporary one, so
    // the folder has to be there first and go last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PublishFixture> m_service;
    std::unique_ptr<CPublishQueueWidget> m_panel;
};

void TestPublishQueueFlows::init()
{
    // A new folder and service for each test, so no token, request count or upload carries over.
    // The panel comes last, when the service is known to be ready.
    m_dir = std::make_unique<QTemporaryDir>();
    m_service = std::make_unique<PublishFixture>(m_dir->path() + QStringLiteral("/service"));
    QVERIFY(m_service->isReady());
    m_panel = std::make_unique<CPublishQueueWidget>();
    m_panel->move(200, 100);
}

void TestPublishQueueFlows::cleanup()
{
    // The panel goes first so that it cannot ask a service already stopped, and the folder last
    // because the service keeps its files there. The team is put back for the tests that follow.
    m_panel.reset();
    m_service.reset();
    m_dir.reset();
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
}

// A refused token opens nothing and the button asks again; a granted one
// opens the account's page of the current team, once.
void TestPublishQueueFlows::mainPageOpensTheAccountsVideos()
{
    SettingsDataManager::Instance()->setCurrentTeam(QStringLiteral("0"));
    const QString tokenPath = QStringLiteral("/api/v1/account/ctoken");
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    MessageCapture log;
    // The answer has HTTP status 200 and the refusal is only in the body's code, so the panel has
    // to read the body to notice it. The later click gets a real token, so the scripted answer
    // serves one request.
    QVERIFY(m_service->service().script(tokenPath, 200, "{\"code\":1006,\"msg\":\"no\"}"));
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTest::mouseClick(m_panel->findChild<QPushButton *>(QStringLiteral("btnMainPage")), Qt::LeftButton);
    // The panel closes on the click itself and does not wait for the token; the request goes on
    // while it is hidden.
    QVERIFY(!m_panel->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo(tokenPath).size(), 1, TestSuite::guardMs(kQueueWaitMs));
    // Waiting for the log entry proves that the refusal was handled. Only then does the absence of
    // a browser request mean anything; checked earlier, it would pass simply because no answer had
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("team page not opened")), 1, TestSuite::guardMs(kQueueWaitMs));
    QCOMPARE(browser.size(), 0);

    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTest::mouseClick(m_panel->findChild<QPushButton *>(QStringLiteral("btnMainPage")), Qt::LeftButton);
    QVERIFY(browser.wait(TestSuite::guardMs(kQueueWaitMs)));
    const QString opened = browser.first().at(0).toString();
    const QString token = tokenIn(opened);
    QVERIFY(!token.isEmpty());
    // The token is encoded again to compare the whole address, which also shows that it was
    // escaped on its way into the query.
    QCOMPARE(opened, m_service->service().baseUrl().toString() + QStringLiteral("/account/video?ctoken=")
                         + QString::fromLatin1(QUrl::toPercentEncoding(token)) + QStringLiteral("&teamid=0"));
    // A token is good for one visit: the first fetch gets the page, the same address then gets
    // 401. This is why the panel needs a new token for every opening.
    QCOMPARE(fetchPage(opened).first, 200);
    QCOMPARE(fetchPage(opened).first, 401);
    QCOMPARE(log.count(QStringLiteral("-- responseFinishedGetCToken return video url --")), 1);
    // The opening is logged but the token must not be, since whoever reads it before use could
    // open the account's page.
    QVERIFY(!log.joined().contains(token));
}

// The studio's own uploader against the local service: the row follows the
// upload to "Done", and its info button opens the video's page once.
void TestPublishQueueFlows::uploadReachesDoneAndItsPageOpensOnce()
{
    SettingsDataManager::Instance()->setCurrentTeam(QLatin1String(PublishFixture::Team));
    UploadManager manager;
    MessageCapture log;
    // Both spies exist before the task is added, so even a very quick upload cannot finish unseen.
    QSignalSpy succeeded(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoSucceed);
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    const QString video = m_service->recordedVideo(0, 300000);
    const QString cover = QFileInfo(video).path() + QStringLiteral("/cover.jpg");
    QImage(64, 36, QImage::Format_RGB32).save(cover);
    manager.addOneUploadTask(video, cover, QStringLiteral("Field notes"), QStringLiteral("about"), QStringLiteral("3"), 4,
                             1, QLatin1String(PublishFixture::Team), QStringLiteral("s1"), QStringLiteral("f3"), false);
    // Checked without waiting: adding the task announces it within the call, so the team's page
    // must already be the current one.
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), m_panel->pageIndexOf(QLatin1String(PublishFixture::Team)));
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // A whole upload runs here, not one request, so the limit is a full minute instead of the
    // usual 20 seconds.
    QVERIFY(succeeded.wait(TestSuite::guardMs(60000)));
    const QString taskId = succeeded.first().at(0).toString();
    CUploadTaskWidget *row = m_panel->taskWidget(taskId);
    QVERIFY(row);
    QCOMPARE(row->statusText(), QStringLiteral("Done"));
    QCOMPARE(shownButtons(row), QStringLiteral("-i--"));

    QTest::mouseClick(rowButton(row, "infoButton"), Qt::LeftButton);
    QVERIFY(!m_panel->isVisible());
    QVERIFY(browser.wait(TestSuite::guardMs(kQueueWaitMs)));
    const QString opened = browser.first().at(0).toString();
    // The page is built from the video id that the service gave, the signal's second argument, and
    // not from the local task id used to find the row.
    QVERIFY(opened.contains(QStringLiteral("/video/detail/%1?teamid=%2&spaceid=s1&ctoken=")
                                .arg(succeeded.first().at(1).toString(), QLatin1String(PublishFixture::Team))));
    const QPair<int, QByteArray> page = fetchPage(opened);
    QCOMPARE(page.first, 200);
    QVERIFY(page.second.contains("Field notes (published)"));
    QCOMPARE(fetchPage(opened).first, 401);
    // Each further click asks for a token and a page of its own.
    QTest::mouseClick(rowButton(row, "infoButton"), Qt::LeftButton);
    // The spy keeps the earlier address at index 0, so the second opening is at index 1. The two
    // must have different tokens, as the first is already spent.
    QTRY_COMPARE_WITH_TIMEOUT(browser.size(), 2, TestSuite::guardMs(kQueueWaitMs));
    QVERIFY(tokenIn(browser.at(1).at(0).toString()) != tokenIn(opened));
    QCOMPARE(fetchPage(browser.at(1).at(0).toString()).first, 200);
    QCOMPARE(log.count(QStringLiteral("video detail : ")), 2);
    QVERIFY(!log.joined().contains(tokenIn(opened)));
    QVERIFY(!log.joined().contains(tokenIn(browser.at(1).at(0).toString())));
}

// Retry and cancel from the rows reach the upload manager, whose answers
// come back to the rows.
void TestPublishQueueFlows::managerAnswersTheRows()
{
    SettingsDataManager::Instance()->setCurrentTeam(QLatin1String(PublishFixture::Team));
    UploadManager manager;
    // The factory puts a double in place of the real uploader and keeps a handle on it, so the
    // test decides when progress and failure are reported. The pointers are guarded because the
    // parent given by the manager may delete the doubles.
    QList<QPointer<UploaderDouble>> uploaders;
    manager.setUploaderFactory([&uploaders](QObject *parent) {
        auto *uploader = new UploaderDouble(parent);
        uploaders.append(uploader);
        return uploader;
    });
    QSignalSpy announced(BridgeConnector::getInstance(), &BridgeConnector::signalOneVideoToPublish);
    const QString video = m_service->recordedVideo(1);
    const QString cover = QFileInfo(video).path() + QStringLiteral("/cover.jpg");
    QImage(64, 36, QImage::Format_RGB32).save(cover);
    manager.addOneUploadTask(video, cover, QStringLiteral("Retried"), QString(), QStringLiteral("12"), 2, 1,
                             QLatin1String(PublishFixture::Team), QStringLiteral("s1"), QStringLiteral("f2"), false);
    QCOMPARE(announced.size(), 1);
    const QString taskId = announced.first().at(0).toString();
    CUploadTaskWidget *row = m_panel->taskWidget(taskId);
    QVERIFY(row);
    // The total comes first and the part sent second: 100 of 400 shows as 25%.
    emit uploaders.at(0)->sigUploadProcess(400, 100);
    QCOMPARE(row->statusText(), QStringLiteral("25%"));
    // The result -1 means failure. The manager reports it through the hub, and the row turns
    // failed without any direct link to the uploader.
    emit uploaders.at(0)->sigUploadFinished(-1);
    QCOMPARE(row->taskState(), int(UploadFailed));
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTest::mouseClick(rowButton(row, "retryButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(row->taskState(), int(UploadWaiting), TestSuite::guardMs(kQueueWaitMs));
    // The retry starts the same double a second time and makes no new one. The count of uploads
    // stays at one, so the retried task is not entered twice.
    QCOMPARE(uploaders.at(0)->starts, 2);
    QCOMPARE(manager.uploadingCount(), 1);

    QTest::mouseClick(rowButton(row, "closeButton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(PublishQueueTestAccess::unpublishWidget(*m_panel)));
    QTest::mouseClick(PublishQueueTestAccess::unpublishWidget(*m_panel)->findChild<QPushButton *>(QStringLiteral("stopUploadingButton")),
                      Qt::LeftButton);
    // By the end of the click the request has gone from the popover to the manager: the row is
    // gone, nothing is uploading, and with no rows left the team sees the empty page.
    QVERIFY(!m_panel->taskWidget(taskId));
    QCOMPARE(manager.uploadingCount(), 0);
    QCOMPARE(PublishQueueTestAccess::currentPageIndex(*m_panel), int(CPublishQueueWidget::EmptyPage));
}

// The question before the user's own quit while a push or uploads run.
class TestQuitPrompt : public QObject
{
    Q_OBJECT

private slots:
    void onePromptAtATime_data();
    void onePromptAtATime();
};

void TestQuitPrompt::onePromptAtATime_data()
{
    // The pushing column chooses between the two reasons to ask, streaming or uploading. Each of
    // the prompt's three buttons is used in one case, and only the quit button may confirm.
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("pushing");
    QTest::addColumn<QString>("answer");
    QTest::newRow("streaming, en, quit") << false << true << "publishingTipQuitButton";
    QTest::newRow("streaming, zh, close") << true << true << "publishingTipCloseButton";
    QTest::newRow("uploading, cancel") << false << false << "publishingTipCancelButton";
}

// Two requests show one prompt; its close button answers as Cancel does;
// the streaming text keeps to one line in a Chinese interface.
void TestQuitPrompt::onePromptAtATime()
{
    QFETCH(bool, chinese);
    QFETCH(bool, pushing);
    QFETCH(QString, answer);
    // Declared before the prompt that refers to it, so it is destroyed after it.
    QWidget page;
    ExitPrompt prompt(&page, chinese);
    QSignalSpy confirmed(&prompt, &ExitPrompt::quitConfirmed);
    QSignalSpy declined(&prompt, &ExitPrompt::quitDeclined);
    // Counts only visible windows of that name, since a prompt that was closed but awaits deletion
    // may still be among the top-level windows.
    const auto openPrompts = [] {
        QList<QWidget *> open;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QLatin1String("publishingtipdlg"))
                open << top;
        }
        return open;
    };
    // Asked twice while the first prompt is still open; the second request must not stack another
    // window over it.
    prompt.ask({pushing, !pushing, false});
    prompt.ask({pushing, !pushing, false});
    QCOMPARE(openPrompts().size(), 1);
    // The window deletes itself on closing, so the guarded pointer turning null, checked after the
    // click, shows that it is really gone and not merely hidden.
    QPointer<QWidget> shown = openPrompts().first();
    QCOMPARE(shown->size(), QSize(440, 230));
    QVERIFY(shown->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(shown->windowModality(), Qt::ApplicationModal);
    auto *message = shown->findChild<QLabel *>(QStringLiteral("publishingTipMessage"));
    QCOMPARE(message->text(), pushing ? QStringLiteral("It will stop streaming, are you sure you want to quit Ocuvi?")
                                      : QStringLiteral("It will stop uploading your video, are you sure you want to quit Ocuvi?"));
    // Only the streaming text in a Chinese interface stays on one line, centred vertically. The
    // other cases wrap and start at the top. The wording compared is the same for both languages,
    // so the flag affects just the layout here.
    QCOMPARE(message->wordWrap(), !pushing || !chinese);
    QCOMPARE(message->alignment() & Qt::AlignVertical_Mask, pushing && chinese ? Qt::AlignVCenter : Qt::AlignTop);
    QTest::mouseClick(shown->findChild<QPushButton *>(answer), Qt::LeftButton);
    QTRY_VERIFY(!shown);
    const bool quit = answer == QLatin1String("publishingTipQuitButton");
    // Exactly one of the two signals comes, and once, although two requests were made. Closing the
    // prompt counts as declining, so the caller always gets an answer.
    QCOMPARE(confirmed.size(), quit ? 1 : 0);
    QCOMPARE(declined.size(), quit ? 0 : 1);
    // The next request asks again.
    prompt.ask({pushing, !pushing, false});
    QCOMPARE(openPrompts().size(), 1);
    // This last prompt is left unanswered. It is modal for the whole application and would block
    // input to the windows of later tests, so it is deleted here.
    delete openPrompts().first();
}

// The classes are declared in a .cpp file, so the generated moc code has to be included at the
// end, after their definitions; without it their meta-object code would be missing when linking.
OCUVI_TEST_CLASS(TestUploadTaskRow)
OCUVI_TEST_CLASS(TestUnpublishPopover)
OCUVI_TEST_CLASS(TestPublishQueuePanel)
OCUVI_TEST_CLASS(TestPublishQueueFlows)
OCUVI_TEST_CLASS(TestQuitPrompt)
#include "tst_publishqueue.moc"
