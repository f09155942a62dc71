// The help centre: the menu above the help button with its four entries, the
// panel form, their pages by region, usage events and closing; the starter
// guide card and the task tip.
#include "studiodesk/BridgeConnector.h"
#include "LocalServiceProcess.h"
#include "studiodesk/MainHandleUI.h"
#include "MainHandleUITestAccess.h"
#include "StarterTaskHostTestAccess.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "capture/CSaTrack.h"
#include "feedbackTipWidget.h"
#include "studiodesk/startertask/GuidanceWidget.h"
#include "studiodesk/startertask/HelpCenterBtn.h"
#include "studiodesk/startertask/HelpCenterOperationWindow.h"
#include "studiodesk/startertask/HelpCenterWidget.h"
#include "studiodesk/startertask/StarterContentWidget.h"
#include "studiodesk/startertask/StarterTaskHost.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/startertask/StarterTaskTipWidget.h"
#include "studiodesk/startertask/StarterUsherWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A services file with the six help addresses and the users' region.
class HelpSites
{
public:
    // Writes the settings to a temporary folder and points OCUVI_SERVICES_FILE at them for the
    // life of the object. With withContact false both contact keys are left out, so the contact
    // entry has no address to open.
    explicit HelpSites(const QString &region, bool withContact = true)
    {
        QFile file(m_folder.filePath(QStringLiteral("services.ini")));
        file.open(QIODevice::WriteOnly);
        file.write("[web]\nregion=" + region.toUtf8()
                   + "\n[services]\nhelpSiteChina=https://help.cn.example/\nhelpSiteOverseas=https://help.example\n"
                     "supportSiteChina=https://support.cn.example\nsupportSiteOverseas=https://support.example\n");
        if (withContact)
            file.write("contactChina=https://feedback.cn.example/ocuvi\ncontactOverseas=https://chat.example/invite/ocuvi\n");
        // Closed before the variable names it, so that a reader finds the whole text on disk and
        // not a part still in the buffer.
        file.close();
        m_saved = qgetenv("OCUVI_SERVICES_FILE");
        qputenv("OCUVI_SERVICES_FILE", file.fileName().toUtf8());
    }
    ~HelpSites()
    {
        // An unset variable and an empty one both read back as an empty array, so either way the
        // variable is removed.
        if (m_saved.isEmpty())
            qunsetenv("OCUVI_SERVICES_FILE");
        else
            qputenv("OCUVI_SERVICES_FILE", m_saved);
    }

private:
    // Members go after the destructor's body has run, so the variable has stopped naming the file
    // by the time the folder is deleted.
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

// The help and support sites as the run command names them: the short
// guide of its local service.
class LocalGuide
{
public:
    // Builds one line of seven key=address pairs, separated by spaces: three keys for the /help/
    // page, two for /support/ and two for /contact. The China and overseas keys get the same page,
    // so the region makes no difference to where an entry leads.
    explicit LocalGuide(const QUrl &service)
    {
        const QString site = service.toString();
        QStringList pages;
        for (const char *kind : {"help", "helpSiteChina", "helpSiteOverseas"})
            pages << QLatin1String(kind) + QLatin1Char('=') + site + QStringLiteral("/help/");
        for (const char *kind : {"supportSiteChina", "supportSiteOverseas"})
            pages << QLatin1String(kind) + QLatin1Char('=') + site + QStringLiteral("/support/");
        for (const char *kind : {"contactChina", "contactOverseas"})
            pages << QLatin1String(kind) + QLatin1Char('=') + site + QStringLiteral("/contact");
        qputenv("OCUVI_SERVICE_PAGES", pages.join(QLatin1Char(' ')).toUtf8());
    }
    // Declared after the service in the test, the object goes first, so the variable does not
    // outlive the service it names.
    ~LocalGuide() { qunsetenv("OCUVI_SERVICE_PAGES"); }
};

// Turns each recorded usage event into "name:operation", in the order sent, so that a test can
// compare the whole list at once. A menu showing, for example, becomes "HelpCenter:click_icon".
QStringList helpEvents(const QSignalSpy &tracked)
{
    QStringList operations;
    for (const QList<QVariant> &call : tracked) {
        // The second argument comes out of the spy as a QVariant, which is why initTestCase()
        // registers EVENTPARAMS first.
        const auto params = call.at(1).value<EVENTPARAMS>();
        operations << call.at(0).toString() + QLatin1Char(':') + params.value(QStringLiteral("operation_type")).toString();
    }
    return operations;
}

// Lists the addresses handed to the browser signal, in order. Comparing the whole list also
// catches a page opened twice.
QStringList opened(const QSignalSpy &browser)
{
    QStringList pages;
    for (const QList<QVariant> &call : browser)
        pages << call.at(0).toString();
    return pages;
}

} // namespace

class TestHelpCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this after each test function and after each data row, not once at the end.
    void cleanup();
    void menuEntriesOpenTheirPages_data();
    void menuEntriesOpenTheirPages();
    void panelRowsOpenTheSupportSite_data();
    void panelRowsOpenTheSupportSite();
    void localGuideAnswersEveryEntry_data();
    void localGuideAnswersEveryEntry();
    void menuStandsAboveTheButtonAndCloses();
    void buttonDrawsItsPictureAndHoverPicture();
    void starterGuideOncePerFirstRun();
    void taskTipClickOpensGuidance();

private:
    // Owns the page as its child widget. m_page is a plain pointer into it and is valid only from
    // initTestCase() to cleanupTestCase().
    std::unique_ptr<QWidget> m_window;
    MainHandleUI *m_page = nullptr;
};

void TestHelpCentre::initTestCase()
{
    // QSignalSpy can record an argument only if its type is known to the meta-object system;
    // without this the event parameters would be lost.
    qRegisterMetaType<EVENTPARAMS>();
    // Set before the page is built, so that its constructor already finds the setting.
    SettingsDataManager::Instance()->setNewSurface(true);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 820);
    m_page = new MainHandleUI(m_window.get());
    m_page->setGeometry(0, 0, 1280, 800);
    m_window->show();
    // The tests check isVisible() and global positions, and a child widget counts as visible only
    // while its window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestHelpCentre::cleanupTestCase()
{
    // Deletes the page along with the window; m_page dangles from here on.
    m_window.reset();
}

void TestHelpCentre::cleanup()
{
    // A failed check returns early and may leave the menu open. The next test looks the menu up by
    // type and would pick up the old one. There is nothing to find when the test closed it itself.
    if (auto *menu = m_page->findChild<HelpCenterOperationWindow *>())
        menu->close();
}

void TestHelpCentre::menuEntriesOpenTheirPages_data()
{
    // The region goes into the services file as written. The entry is the object name of a menu
    // button, an empty page means that the browser must not be called, and an empty usage means
    // that no event beyond the menu's own showing is expected.
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("usage");
    QTest::newRow("guide, China") << "china" << "userguide" << "https://help.cn.example/" << "userguide";
    QTest::newRow("guide, overseas") << "" << "userguide" << "https://help.example/" << "userguide";
    // The FAQ is the help site's address with "faq/" added. The capital letter in the region
    // checks that its spelling does not matter.
    QTest::newRow("FAQ, China") << "China" << "faq" << "https://help.cn.example/faq/" << "faq";
    QTest::newRow("FAQ, overseas") << "overseas" << "faq" << "https://help.example/faq/" << "faq";
    QTest::newRow("contact, China") << "china" << "feedback" << "https://feedback.cn.example/ocuvi" << "feedback";
    QTest::newRow("contact, overseas") << "" << "feedback" << "https://chat.example/invite/ocuvi" << "feedback";
    // The dash is a mark for the test, not a region: it stands for an empty region and a file
    // without contact addresses. The click still counts as use though no page opens.
    QTest::newRow("contact not set") << "-" << "feedback" << "" << "feedback";
    QTest::newRow("debug logs") << "" << "report" << "" << "";
}

// Each entry counts its use (the debug logs none), opens its page through the
// hub's browser handler and closes the menu; "Debug logs" reports once.
void TestHelpCentre::menuEntriesOpenTheirPages()
{
    QFETCH(QString, region);
    QFETCH(QString, entry);
    QFETCH(QString, page);
    QFETCH(QString, usage);

    const HelpSites sites(region == QLatin1String("-") ? QString() : region, region != QLatin1String("-"));
    MessageCapture log;
    // The spies stand before the menu is shown, because the showing itself sends the first usage
    // event.
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    m_page->slot_showHelpCenterMenuDlg();
    // The menu deletes itself on closing, so a guarded pointer is needed: it turns null and lets
    // the test wait for the deletion.
    QPointer<HelpCenterOperationWindow> menu = m_page->findChild<HelpCenterOperationWindow *>();
    QVERIFY(menu && menu->isVisible());
    // This spy can be made only once the menu exists. It keeps its records after the menu is
    // deleted, so the count can still be read further down.
    QSignalSpy report(menu.data(), &HelpCenterOperationWindow::signalReportDebugLogs);
    menu->findChild<QPushButton *>(entry)->click();
    // The deletion may take a turn of the event loop, hence the repeated check.
    QTRY_VERIFY(!menu);
    QCOMPARE(opened(browser), page.isEmpty() ? QStringList() : QStringList{page});
    // Showing the menu counts first, then the entry. The guide row thus expects click_icon
    // followed by userguide, while the debug logs row expects click_icon alone.
    QStringList events{QStringLiteral("HelpCenter:click_icon")};
    if (!usage.isEmpty())
        events << QStringLiteral("HelpCenter:") + usage;
    QCOMPARE(helpEvents(tracked), events);
    QCOMPARE(report.count(), entry == QLatin1String("report") ? 1 : 0);
    // The user is thanked once the report is done; the shared notice goes
    // before the next test could take it for its own.
    if (entry == QLatin1String("report")) {
        // The notice is one shared object for the whole process, so it is waited for here by both
        // its visibility and the start of its text.
        feedbackTipWidget *thanks = feedbackTipWidget::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(thanks->isVisible() && thanks->text().startsWith(QLatin1String("Thank you")),
                                 TestSuite::guardMs(30000));
        thanks->hide();
    }
    // An empty region counts as overseas, so the message names the overseas key. One click must
    // leave one line, not several.
    if (region == QLatin1String("-"))
        QCOMPARE(log.count(QStringLiteral("no usable contactOverseas address")), 1);
}

void TestHelpCentre::panelRowsOpenTheSupportSite_data()
{
    // The panel leads to the support site, where the menu leads to the help site; the contact
    // address is the same for both. Addresses are compared as exact text, so the percent-encoding
    // and the closing slash of the Chinese FAQ page count too.
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("page");
    QTest::newRow("guide, China") << "china" << "userguide"
                                  << "https://support.cn.example/docs/category/%E4%BD%BF%E7%94%A8%E6%8C%87%E5%8D%97";
    QTest::newRow("guide, overseas") << "" << "userguide" << "https://support.example/docs/category/get-started";
    QTest::newRow("FAQ, China") << "china" << "faq"
                                << "https://support.cn.example/docs/category/%E5%B8%B8%E8%A7%81%E9%97%AE%E9%A2%98/";
    QTest::newRow("FAQ, overseas") << "" << "faq" << "https://support.example/docs/category/faq";
    QTest::newRow("contact, overseas") << "" << "feedback" << "https://chat.example/invite/ocuvi";
}

void TestHelpCentre::panelRowsOpenTheSupportSite()
{
    QFETCH(QString, region);
    QFETCH(QString, row);
    QFETCH(QString, page);

    const HelpSites sites(region);
    // The panel lives on the stack, so it must not delete itself when a row is clicked. The test
    // therefore looks for signalClose instead of a vanished widget.
    HelpCenterWidget panel(nullptr);
    panel.show();
    QSignalSpy closed(&panel, &HelpCenterWidget::signalClose);
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // In the panel the name belongs to the row, and the button is found inside it by type; in the
    // menu the named object is the button itself.
    auto *rowWidget = panel.findChild<QWidget *>(row);
    QVERIFY(rowWidget);
    rowWidget->findChild<QPushButton *>()->click();
    QCOMPARE(opened(browser), QStringList{page});
    QCOMPARE(closed.count(), 1);
    // Only the number of events is checked: one click, one event. The page list above tells which
    // row was taken.
    QCOMPARE(helpEvents(tracked).size(), 1);
}

void TestHelpCentre::localGuideAnswersEveryEntry_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    // Two regions, two forms and three entries make twelve rows, with names such as "menu, guide,
    // china". The title is what the page must carry, whichever form or region led to it.
    for (const char *region : {"china", "overseas"}) {
        for (const bool menu : {true, false}) {
            const char *form = menu ? "menu" : "panel";
            QTest::addRow("%s, guide, %s", form, region) << menu << region << "userguide" << "Ocuvi User Guide";
            QTest::addRow("%s, FAQ, %s", form, region) << menu << region << "faq" << "Ocuvi FAQ";
            QTest::addRow("%s, contact, %s", form, region) << menu << region << "feedback" << "Contact";
        }
    }
}

// On a fresh set-up the run command names the local service's guide: every
// entry of the menu and the panel opens a page the service serves.
void TestHelpCentre::localGuideAnswersEveryEntry()
{
    QFETCH(bool, menu);
    QFETCH(QString, region);
    QFETCH(QString, entry);
    QFETCH(QString, title);

    // An empty data folder for each row, so the service starts as on a first set-up.
    QTemporaryDir data;
    LocalServiceProcess service(data.path());
    QVERIFY2(service.start(), qPrintable(service.output()));
    // The services file still supplies the region and its own addresses. The local pages must win
    // over those, which the authority check below proves.
    const HelpSites sites(region);
    // Made after start(), since it writes down the address at which the running service answers.
    const LocalGuide guide(service.baseUrl());
    QSignalSpy browser(BridgeConnector::getInstance(), &BridgeConnector::signalOpenUrlInBrowser);
    if (menu) {
        m_page->slot_showHelpCenterMenuDlg();
        QPointer<HelpCenterOperationWindow> window = m_page->findChild<HelpCenterOperationWindow *>();
        QVERIFY(window);
        window->findChild<QPushButton *>(entry)->click();
        QTRY_VERIFY(!window);
    } else {
        // The panel is gone at the end of this block, but the browser spy watches the hub and
        // keeps the address.
        HelpCenterWidget panel(nullptr);
        panel.show();
        panel.findChild<QWidget *>(entry)->findChild<QPushButton *>()->click();
    }
    const QStringList pages = opened(browser);
    // Stops the test before first() would be called on an empty list.
    QCOMPARE(pages.size(), 1);
    const QUrl page(pages.first());
    // Host and port together show that the page belongs to this service and is not one of the
    // addresses in the services file.
    QCOMPARE(page.authority(), service.baseUrl().authority());
    // The request needs only the path, so scheme and authority are taken off and the rest stays
    // encoded, leaving for example /help/.
    const LocalServiceProcess::Reply reply =
        service.get(page.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded));
    QCOMPARE(reply.status, 200);
    // A status of 200 alone could come with any page; the full title element shows that it is the
    // right one.
    QVERIFY2(reply.body.contains("<title>" + title.toUtf8() + "</title>"), qPrintable(pages.first()));
}

// The pictures come from the resources through the SVG image plug-in: a
// missing file or plug-in leaves the corner blank. Hover swaps the fill.
void TestHelpCentre::buttonDrawsItsPictureAndHoverPicture()
{
    HelpCenterBtn button;
    auto *icon = button.findChild<QLabel *>(QStringLiteral("helpCenterIcon"));
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(HelpCenterBtn::kSide, HelpCenterBtn::kSide));
    // Each picture is loaded on its own first, so that a failure names the file instead of showing
    // up as a wrong pixel below.
    for (const char *name : {"helpcenterbtn.svg", "helpcenterbtn_hover.svg"})
        QVERIFY2(!QImage(HelpCenterBtn::picturePath(QLatin1String(name))).isNull(), name);
    // Hover follows the real pointer: keep it off the button, wherever an
    // earlier test left it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The button sits near the top left corner of the screen and the pointer near the bottom
    // right, so the first grab cannot catch a real hover.
    button.move(screen.topLeft() + QPoint(40, 40));
    QCursor::setPos(screen.bottomRight() - QPoint(5, 5));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // A point where the two pictures differ: white at rest, blue under the pointer.
    const QPoint fill(5, 12);
    QCOMPARE(button.grab().toImage().pixelColor(fill), QColor(0xFF, 0xFF, 0xFF));
    // QWidget::underMouse() reads this attribute, so setting it gives the hover state without
    // moving the pointer. The next grab() paints anew and picks the other picture.
    icon->setAttribute(Qt::WA_UnderMouse);
    QCOMPARE(button.grab().toImage().pixelColor(fill), QColor(0x4F, 0x6B, 0xFF));
}

// 208 x 168 above the button, right-aligned to it, after a resize too; a
// press inside keeps it, a key closes it; every showing counts once.
void TestHelpCentre::menuStandsAboveTheButtonAndCloses()
{
    QSignalSpy tracked(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    auto *button = m_page->findChild<HelpCenterBtn *>();
    // Resized before the click, so the menu must be placed by where the button stands now.
    m_page->resize(1200, 760);
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<HelpCenterOperationWindow> menu = m_page->findChild<HelpCenterOperationWindow *>();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->size(), QSize(208, 168));
    // The anchor lies on the button's top edge, 6 pixels in from its right side.
    const QPoint anchor = button->mapToGlobal(QPoint(button->width() - 6, 0));
    // With the anchor at (1000, 700) the menu starts at (800, 536). Its right edge then lies 8
    // pixels past the anchor, 2 past the button, and its bottom edge 4 pixels below the button's
    // top.
    QCOMPARE(menu->geometry().topLeft(), QPoint(anchor.x() - 208 + 8, anchor.y() - 168 + 4));
    // Sent to the native window rather than to a widget, so the press takes the same way through
    // the application as one from the window system.
    QTest::mousePress(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 4));
    // Gives a deferred deletion time to happen, had the press closed the menu; checking at once
    // would prove nothing.
    QTest::qWait(50);
    QVERIFY(menu);
    // The key goes to the page, not to the menu, and must close the menu all the same.
    QTest::keyClick(m_page, Qt::Key_A);
    QTRY_VERIFY(!menu);
    QTest::mouseClick(button, Qt::LeftButton);
    menu = m_page->findChild<HelpCenterOperationWindow *>();
    QVERIFY(menu);
    // A recording started by hotkey also has to clear the menu away; the test sends the hub's
    // signal directly.
    emit BridgeConnector::getInstance()->signalHidePopupDlgWhenStartRecordByHotkey();
    QTRY_VERIFY(!menu);
    // Two showings give two events; closing by key or by the hub adds none.
    QCOMPARE(helpEvents(tracked), (QStringList{"HelpCenter:click_icon", "HelpCenter:click_icon"}));
    // Back to the size from initTestCase(), since the tests share one page.
    m_page->resize(1280, 800);
}

// On a first run the guide shows once, beside the left pane; "Learn more"
// hides it, opens the help menu and deletes it.
void TestHelpCentre::starterGuideOncePerFirstRun()
{
    // Marks a first run and so lets the guide show once. The same call further down allows it a
    // second time.
    m_page->setRunningState(true);
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The older channel list's row sends this on each pointer entry; that
    // row comes with issue "The older channel interface's channel lists,
    // rows, settings panel and source tiles ...", so the test sends it here.
    emit hub->signalShowStarterUsherWidget();
    QPointer<StarterUsherWidget> card =
        StarterTaskHostTestAccess::starterUsher(*MainHandleUITestAccess::starterTaskHost(*m_page));
    QVERIFY(card && card->isVisible());
    auto *left = m_page->findChild<QWidget *>(QStringLiteral("LeftHandWidget"));
    QVERIFY(left);
    // The widget includes a margin for its shadow, so the corner compared is the one inside that
    // margin. It must lie 16 pixels to the right of the left pane, level with its top.
    QCOMPARE(card->mapToGlobal(QPoint(card->shadowLeftMargin(), card->shadowTopMargin())),
                 left->mapToGlobal(QPoint(left->width() + 16, 0)));
    card->findChild<QPushButton *>(QStringLiteral("gotItBtn"))->click();
    QTRY_VERIFY(!card);
    // The same request again, now that the guide was dismissed: no new card may appear.
    emit hub->signalShowStarterUsherWidget();
    QVERIFY(!StarterTaskHostTestAccess::starterUsher(*MainHandleUITestAccess::starterTaskHost(*m_page)));

    m_page->setRunningState(true);
    emit hub->signalShowStarterUsherWidget();
    card = StarterTaskHostTestAccess::starterUsher(*MainHandleUITestAccess::starterTaskHost(*m_page));
    QVERIFY(card);
    bool hiddenFirst = false;
    // Looks at the card at the very moment the signal is sent, which shows the order: hidden
    // first, then the menu. The flag also stays false if the signal never comes. With the card as
    // context the connection ends when the card is deleted.
    connect(hub, &BridgeConnector::signalLearnMore, card, [&] { hiddenFirst = !card->isVisible(); });
    card->findChild<QPushButton *>(QStringLiteral("learnMoreBtn"))->click();
    QVERIFY(hiddenFirst);
    QTRY_VERIFY(!card);
    // The menu stays open here; cleanup() closes it.
    QVERIFY(m_page->findChild<HelpCenterOperationWindow *>());
}

// The tip stands over the help button while the task list says it is due; a
// drag on it does nothing, a click opens the guidance pop-up above the button.
void TestHelpCentre::taskTipClickOpensGuidance()
{
    const QString language = SettingsDataManager::Instance()->getLanguage();
    // A failed check leaves the function early, so the language is put back by a guard and not by
    // a last line.
    const auto restore = qScopeGuard([language] { SettingsDataManager::Instance()->setLanguage(language); });
    // Both Chinese settings share one picture, 163 pixels wide; the English tip checked further
    // down is 206 wide.
    for (const char *chinese : {"zh-TW", "zh"}) {
        SettingsDataManager::Instance()->setLanguage(QLatin1String(chinese));
        StarterTaskTipWidget tip(nullptr);
        QCOMPARE(tip.size(), QSize(163, 57));
        QVERIFY(tip.imagePath().endsWith(QLatin1String("/startertip_cn.png")));
    }
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
    StarterTaskHost *host = MainHandleUITestAccess::starterTaskHost(*m_page);
    auto *button = m_page->findChild<HelpCenterBtn *>();
    emit StarterTaskManager::instance()->signalShowStarterToolTip(true);
    QPointer<StarterTaskTipWidget> tip = StarterTaskHostTestAccess::taskTip(*host);
    QVERIFY(tip && tip->isVisible());
    QCOMPARE(tip->size(), QSize(206, 57));
    // The tip must end above the button and reach to the right of its centre; the exact place is
    // left open.
    QVERIFY(tip->geometry().bottom() < button->geometry().top());
    QVERIFY(tip->geometry().right() > button->geometry().center().x());

    // Just beyond the distance at which Qt takes a movement for a drag. With a distance of 10 the
    // release comes 12 pixels to the right of the press.
    const int far = QApplication::startDragDistance() + 2;
    QTest::mousePress(tip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(tip, Qt::LeftButton, Qt::NoModifier, QPoint(10 + far, 10));
    QVERIFY(tip && tip->isVisible());
    QVERIFY(!StarterTaskHostTestAccess::guidance(*host));
    // Press and release at the same point make a click, which must replace the tip with the
    // guidance.
    QTest::mouseClick(tip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(!tip);
    GuidanceWidget *guidance = StarterTaskHostTestAccess::guidance(*host);
    QVERIFY(guidance && guidance->isVisible());
    const QPoint anchor = button->mapToGlobal(QPoint(button->width() - 6, 0));
    // QRect::bottomRight() is the last pixel inside, one short of the outer corner, hence the
    // added (1, 1). The guidance then ends 8 pixels right of and 4 below the anchor, as the help
    // menu does.
    QCOMPARE(guidance->geometry().bottomRight() + QPoint(1, 1), anchor + QPoint(8, 4));
    // A press elsewhere hides it; the tip comes back only when due again.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The guidance is hidden, not deleted, so the plain pointer may still be asked.
    QTRY_VERIFY(!guidance->isVisible());
    emit StarterTaskManager::instance()->signalShowStarterToolTip(false);
    // Either no tip at all or a hidden one will do.
    QVERIFY(!StarterTaskHostTestAccess::taskTip(*host) || !StarterTaskHostTestAccess::taskTip(*host)->isVisible());
}

OCUVI_TEST_CLASS(TestHelpCentre)
#include "tst_helpcentre.moc"
