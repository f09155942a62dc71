// The newcomer guide of a first start, driven on the real studio page: the
// pages that open, where and how, what ends the guide, and the keys it holds
// back while a page is open.
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NavigateWidget.h"
#include "SettingsDataManager.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "vyocommonlib/widgets/PopupDlgWithMask.h"

#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What the test saw of one page while it was open.
struct GuidePage
{
    QString title;
    QPoint pos;
    QSize size;
    QMargins margins;
    QString background;
    // What pageCount() returned while the page was open. It is not the page's own number: the
    // first page is expected to give 2 and the second 3.
    int pages = 0;
    bool guideShowing = false;
    bool modal = false;
    QPoint confirm;   // the Next button's middle, on the screen
};

// Searches the application's top-level windows, so it needs no pointer to the studio page. A
// closed page that still awaits deletion is skipped because it is no longer visible. Null means
// that no page is open.
PopupDlgWithMask *openGuidePage()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *popup = qobject_cast<PopupDlgWithMask *>(widget);
        if (popup && popup->isVisible())
            return popup;
    }
    return nullptr;
}

// Tells the two buttons apart by their text: the confirming button has a label, the closing one
// has none. With confirm true, a button labelled "Next" gives false != true and is taken; with
// confirm false, the one with empty text is.
QPushButton *guideButton(PopupDlgWithMask *popup, bool confirm)
{
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->text().isEmpty() != confirm)
            return button;
    }
    return nullptr;
}

} // namespace

class TestNoviceGuide : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesFollowTheButtons_data();
    void pagesFollowTheButtons();
    void keysAreHeldBackWhilePagesShow();
    void notAFirstStartShowsNothing();
    void hiddenNavigationKeepsTheGuideAway();

private:
    void makePage(const QString &language);
    // Runs the guide; each step acts on the page then open: "next", "close",
    // or "hide bar" (hides the tool bar, then next).
    QVector<GuidePage> runGuide(const QStringList &steps, const std::function<void()> &onFirstPage = {});

    // The settings found before the test. They belong to a singleton that outlives each test, so
    // cleanup() puts them back.
    QString m_language;
    bool m_newSurface = false;
    bool m_zoom = false;
    std::unique_ptr<MainHandleUI> m_page;
    std::unique_ptr<QSignalSpy> m_ended;
};

void TestNoviceGuide::init()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    m_language = settings->getLanguage();
    m_newSurface = settings->isNewSurface();
    m_zoom = settings->isZoomView();
    // The studio's surface, which carries the tool bar.
    settings->setNewSurface(true);
    settings->setZoomView(false);
    // The connector is shared by the whole process, so a fresh spy per test starts the count at 0.
    // It exists before the page does, so no end signal can slip by uncounted.
    m_ended = std::make_unique<QSignalSpy>(BridgeConnector::getInstance(),
                                           &BridgeConnector::signalNotifyNoviceGuideClose);
}

void TestNoviceGuide::cleanup()
{
    // The page goes first, so no living page sees the settings change back.
    m_page.reset();
    SettingsDataManager *settings = SettingsDataManager::Instance();
    settings->setLanguage(m_language);
    settings->setNewSurface(m_newSurface);
    settings->setZoomView(m_zoom);
}

void TestNoviceGuide::makePage(const QString &language)
{
    // The language is set before the page is built, so whatever the page reads while it is
    // constructed is already in the tested language.
    SettingsDataManager::Instance()->setLanguage(language);
    m_page = std::make_unique<MainHandleUI>();
    m_page->resize(1280, 720);
}

QVector<GuidePage> TestNoviceGuide::runGuide(const QStringList &steps, const std::function<void()> &onFirstPage)
{
    // The guide is driven from a timer because its pages open while the event loop runs. Each tick
    // records the open page and presses one of its buttons, until every step is used up or the
    // guide announces its end.
    QVector<GuidePage> seen;
    QTimer driver;
    driver.setInterval(20);
    connect(&driver, &QTimer::timeout, this, [&] {
        PopupDlgWithMask *popup = openGuidePage();
        // A tick does nothing without an open page, after the last step, or before the window is
        // exposed; the next tick, 20 ms later, tries again. The check on the steps also keeps
        // steps.at() below in range.
        if (!popup || seen.size() >= steps.size() || !QTest::qWaitForWindowExposed(popup, 0))
            return;
        // The labels are told apart by their order among the popup's children: the first carries
        // the background sheet, the second the title. A label added before them would shift both
        // readings.
        auto *title = popup->findChildren<QLabel *>().at(1);
        const QPushButton *next = guideButton(popup, true);
        // The page is recorded before any button is pressed, since the click may close it.
        // Recording first also moves on to the next step, should the click itself run an event
        // loop in which this timer fires again.
        seen << GuidePage{title->text(), popup->pos(), popup->size(), popup->layout()->contentsMargins(),
                          popup->findChildren<QLabel *>().first()->styleSheet(), popup->pageCount(),
                          m_page->isNoviceGuideShowing(), popup->windowModality() == Qt::ApplicationModal,
                          next->mapToGlobal(next->rect().center())};
        // The callback runs before the first click, so the first page is still open while it
        // works.
        if (seen.size() == 1 && onFirstPage)
            onFirstPage();
        // The record just added gives the step: with one page seen, steps.at(0) applies to it.
        const QString step = steps.at(seen.size() - 1);
        // Hiding the bar is followed by an ordinary Next, so the guide must cope with a bar that
        // has gone when it moves on.
        if (step == QLatin1String("hide bar"))
            m_page->findChild<NewToolbar *>()->hide();
        guideButton(popup, step != QLatin1String("close"))->click();
    });
    driver.start();
    // Set before show(), so the page already counts as a first start when it appears and opens the
    // guide by itself.
    m_page->setRunningState(true);
    m_page->show();
    // A timeout just warns here. The caller still gets the pages seen so far, and its own
    // comparisons fail with more detail.
    if (!QTest::qWaitFor([this] { return m_ended->count() > 0; }, TestSuite::guardMs(15000)))
        qWarning() << "the guide did not end";
    driver.stop();
    // The pages are application modal, so one left open would block input to the tests that
    // follow.
    if (PopupDlgWithMask *left = openGuidePage())
        left->close();
    return seen;
}

void TestNoviceGuide::pagesFollowTheButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("every page, Got it") << "en" << QStringList{"next", "next", "next", "next"}
                                        << QStringList{"New scene", "Arrange sources", "Video quality", "Record"};
    QTest::newRow("Chinese, closed on page 4") << "zh" << QStringList{"next", "next", "next", "close"}
                                               << QStringList{"New scene", "Arrange sources", "Video quality",
                                                              "Record"};
    QTest::newRow("closed on page 2") << "en" << QStringList{"next", "close"}
                                      << QStringList{"New scene", "Arrange sources"};
    QTest::newRow("closed on page 1") << "zh" << QStringList{"close"} << QStringList{"New scene"};
    // Two steps and two titles: with the bar hidden there is no third page, and the guide has to
    // end by itself.
    QTest::newRow("tool bar hidden before page 3") << "en" << QStringList{"next", "hide bar"}
                                                   << QStringList{"New scene", "Arrange sources"};
}

void TestNoviceGuide::pagesFollowTheButtons()
{
    QFETCH(QString, language);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, titles);
    makePage(language);
    const bool chinese = language == QLatin1String("zh");
    const QVector<GuidePage> seen = runGuide(steps);

    QStringList seenTitles;
    for (const GuidePage &page : seen)
        seenTitles << page.title;
    // Compared first because a failure leaves the function, which keeps the fixed indexes into
    // seen below within range.
    QCOMPARE(seenTitles, titles);
    // Exactly one end signal, whether the guide was finished, closed early or cut short.
    QTRY_COMPARE_WITH_TIMEOUT(m_ended->count(), 1, TestSuite::guardMs(2000));
    QVERIFY(!m_page->isNoviceGuideShowing());
    QVERIFY(!openGuidePage());
    for (const GuidePage &page : seen) {
        QVERIFY2(page.guideShowing && page.modal, qPrintable(page.title));
    }

    const QPoint nav = m_page->findChild<NavigateWidget *>()->mapToGlobal(QPoint(0, 0));
    // The page starts 5 pixels right of the navigation's left edge and 18 above its top.
    QCOMPARE(seen.at(0).pos, nav + QPoint(5, -18));
    QCOMPARE(seen.at(0).size, QSize(514, 385));
    // The wide left margin leaves 514 - 230 - 16 = 268 pixels for the content, the width of the
    // pictures looked for in the key test.
    QCOMPARE(seen.at(0).margins, QMargins(230, 16, 16, 16));
    QCOMPARE(seen.at(0).pages, 2);
    QVERIFY(seen.at(0).background.contains(chinese ? "stepOne_zn.png" : "stepOne_en.png"));
    // The short rows stop here. The rows that go on have four pages, so indexes 2 and 3 exist.
    if (seen.size() < 3)
        return;
    // Next stays under the pointer from the first page to the second.
    QCOMPARE(seen.at(1).pos, nav + QPoint(5, -18));
    QCOMPARE(seen.at(1).confirm, seen.at(0).confirm);
    QCOMPARE(seen.at(1).pages, 3);
    NewToolbar *bar = m_page->findChild<NewToolbar *>();
    // The quality page hangs 250 pixels left of the bar's right end, and its top lies 214 - 46 =
    // 168 pixels above the bar's.
    const QPoint quality = bar->mapToGlobal(QPoint(bar->width() - 250, 0));
    QCOMPARE(seen.at(2).pos, QPoint(quality.x(), quality.y() - 214 + 46));
    const int side = chinese ? 16 : 14;
    QCOMPARE(seen.at(2).margins, QMargins(side, 16, side, 80));
    // The record page's left edge is that of a 240 pixel wide box centred on the bar: a bar of
    // 1200 would give 480. Its top lies 245 - 132 = 113 pixels above the bar's.
    const QPoint record = bar->mapToGlobal(QPoint((bar->width() - 240) / 2, 0));
    QCOMPARE(seen.at(3).pos, QPoint(record.x(), record.y() - 245 + 132));
    QCOMPARE(seen.at(3).margins, QMargins(20, 16, 20, 130));
    QVERIFY(seen.at(3).background.contains(chinese ? "stepFive_zn.png" : "stepFive_en.png"));
}

// Hot keys, Space and Enter do nothing while a page is open; the first
// page shows the pictures of the interface's language.
void TestNoviceGuide::keysAreHeldBackWhilePagesShow()
{
    makePage(QStringLiteral("en"));
    BridgeConnector *hub = BridgeConnector::getInstance();
    QSignalSpy microphone(hub, &BridgeConnector::signalMicrophoneSetByHotKey);
    QSignalSpy space(hub, &BridgeConnector::signalSpaceKeyPressedOnMainUI);
    QSignalSpy enter(hub, &BridgeConnector::signalEnterKeyPressedOnMainUI);
    QStringList pictureSheets;
    runGuide({"close"}, [&] {
        m_page->hotkeyActivatedByType(SettingsDataManager::HOTKEY_MICROPHONE);
        m_page->onSpaceKeyPressed();
        m_page->onEnterKeyPressed();
        for (QLabel *label : openGuidePage()->findChildren<QLabel *>()) {
            // The size picks the two pictures out from the background and text labels, which have
            // no name to search for here.
            if (label->size() == QSize(268, 204))
                pictureSheets << label->styleSheet();
        }
    });
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    QCOMPARE(microphone.count() + space.count() + enter.count(), 0);
    QCOMPARE(pictureSheets.size(), 2);
    const QString pictures = pictureSheets.join(QLatin1Char(' '));
    QVERIFY(pictures.contains("stepOnepic1.png") && pictures.contains("stepOnepic2.png"));
    // The same key gets through once the guide has ended. This also shows that the zero above came
    // from the guide and not from a spy that hears nothing.
    m_page->onSpaceKeyPressed();
    QCOMPARE(space.count(), 1);
}

void TestNoviceGuide::notAFirstStartShowsNothing()
{
    makePage(QStringLiteral("en"));
    m_page->setRunningState(false);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Nothing signals that a guide stayed away, so the test waits long enough for a delayed one to
    // appear.
    QTest::qWait(1500);
    QVERIFY(!openGuidePage());
    QCOMPARE(m_ended->count(), 0);
}

void TestNoviceGuide::hiddenNavigationKeepsTheGuideAway()
{
    makePage(QStringLiteral("en"));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->findChild<NavigateWidget *>()->hide();
    // The first page is asked for directly, with its anchor hidden. A guide that did not start
    // must not announce an end either.
    m_page->showNoviceGuideFirstPage();
    QVERIFY(!openGuidePage());
    QVERIFY(!m_page->isNoviceGuideShowing());
    QCOMPARE(m_ended->count(), 0);
}

OCUVI_TEST_CLASS(TestNoviceGuide)
#include "tst_noviceguide.moc"
