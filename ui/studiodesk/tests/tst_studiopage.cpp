/*
 * Runs the studio page, MainHandleUI, as a real widget and checks what it shows, stores and sends.
 * A test first makes a PageSettings, which puts the stored settings in a known state, and then the
 * page, which reads them while it is constructed; they go in the reverse order, so the settings
 * are put back once the page is gone. Results are read from child widgets found by object name,
 * from signal spies on the shared BridgeConnector and CSaTrack objects, and through test access
 * classes. The hot key tests also press keys on the display and use a second, witness key to know
 * when the first was handled.
 */
#include "studiodesk/AnimationWidget.h"
#include "ChannelItemTestAccess.h"
#include "MainHandleUITestAccess.h"
#include "SceneAreaTestAccess.h"
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/MainHandleUI.h"
#include "studiodesk/NavigateWidget.h"
#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "capture/CSaTrack.h"
#include "studiodesk/sceneshow/CSceneShowLayoutWidget.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/sceneshow/ViewPatternWidget.h"
#include "studiodesk/startertask/HelpCenterBtn.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"
#include "studiodesk/teleprompter/ContextEditWidget.h"
#include "studiodesk/teleprompter/TelePrompterBtn.h"
#include "studiodesk/teleprompter/teleprompterPlayWidget.h"
#include "studiodesk/toolbar/NewToolbar.h"
#include "studiodesk/userinfoandset/PersonalManagerWidget.h"

#include "MessageCapture.h"
#include "SceneShowFixture.h"
#include "TestSuite.h"
#include "VyoMediaProtocol.h"
#include "XInputFaker.h"
#include "studiodesk/recordmanager/RecordModePopup.h"
#include "studiodesk/toolbar/NewRecordBtn.h"
#include "vyocommonlib/hotkey/QHotkey.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QtTest>

#include <memory>

// The help button's starter-tip flag, which the button only stores.
class HelpCenterBtnTestAccess
{
public:
    static int starterTipFlag(const HelpCenterBtn &button) { return button.m_nStarterTipFlag; }
};

namespace {

// The usage events tracked while the spy lives, as (name, properties).
class UsageSpy
{
public:
    // Listening starts at construction, so events sent earlier are not counted. Tests that expect
    // an exact count make the spy after the page, which keeps events from building the page out of
    // it.
    UsageSpy()
        : m_spy(CSaTrack::CreateInstance(), &CSaTrack::trackSignal)
    {
    }
    int count() const { return m_spy.count(); }
    QString name(int index) const { return m_spy.at(index).at(0).toString(); }
    // The properties travel as a QVariant in the second signal argument; if that held another
    // type, value() would give a default-constructed EVENTPARAMS instead of failing.
    EVENTPARAMS params(int index) const { return m_spy.at(index).at(1).value<EVENTPARAMS>(); }
    // The properties of the last event of that name; empty when none.
    EVENTPARAMS last(const QString &eventName) const
    {
        // The search runs from the newest event back, so with two events of the same name the
        // later one wins, and events of other names in between are skipped.
        for (int i = count() - 1; i >= 0; --i) {
            if (name(i) == eventName)
                return params(i);
        }
        return {};
    }

private:
    QSignalSpy m_spy;
};

// Settings the page reads at construction, restored when the fixture goes.
class PageSettings
{
public:
    // The members are initialised before the body runs, so they hold the values from before the
    // fixture changed anything. Moving a read into the body after the setters would save the
    // test's values and restore those.
    PageSettings()
        : m_language(settings()->getLanguage())
        , m_baseFontSize(settings()->subtitleBaseFontSize())
        , m_zoom(settings()->isZoomView())
        , m_portrait(settings()->isViewPortrait())
        , m_newSurface(settings()->isNewSurface())
    {
        // Language and caption size are saved but not changed here; a test that needs a certain
        // value sets it after this constructor and before it makes the page.
        settings()->setNewSurface(true);
        settings()->setZoomView(false);
        settings()->setViewPortrait(false);
    }
    // Declare the fixture before the page: locals are destroyed in reverse order, so the page is
    // gone by the time the settings change back.
    ~PageSettings()
    {
        settings()->setLanguage(m_language);
        settings()->setSubtitleBaseFontSize(m_baseFontSize);
        settings()->setZoomView(m_zoom);
        settings()->setViewPortrait(m_portrait);
        settings()->setNewSurface(m_newSurface);
        // This size is static state of the layout class, not a stored setting, and making a page
        // overwrites it. It goes back to the default, not to a saved value, so one test's size
        // cannot leak into the next.
        CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(CurrentSceneSubtitleLayout::kDefaultBaseFontSize);
    }
    static SettingsDataManager *settings() { return SettingsDataManager::Instance(); }

private:
    const QString m_language;
    const int m_baseFontSize;
    const bool m_zoom;
    const bool m_portrait;
    const bool m_newSurface;
};

// The search is recursive, so it finds the pane both in the page's own layout and after zooming in
// has moved it into the float container. The result is null when there is no such child.
QWidget *leftPane(MainHandleUI &page)
{
    return page.findChild<QWidget *>(QStringLiteral("LeftHandWidget"));
}

QWidget *floatContainer(MainHandleUI &page)
{
    return page.findChild<QWidget *>(QStringLiteral("FloatLeftContainer"));
}

QPushButton *brandButton(MainHandleUI &page)
{
    return page.findChild<QPushButton *>(QStringLiteral("brandButton"));
}

// A left press at a point of the widget, delivered through the application
// so that its event filters see it.
bool pressAt(QWidget *target, const QPoint &pos)
{
    // Only a press is sent, with no release, since pop-ups are expected to close on the press
    // alone. The event can live on the stack because sendEvent delivers it before returning and
    // does not take ownership.
    QMouseEvent press(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    return QApplication::sendEvent(target, &press);
}

QList<teleprompterPlayWidget *> prompterWindows()
{
    // A prompter has no parent widget, so a search below the page would miss it; the application's
    // list of top-level widgets is the way to reach it. Hidden windows are in that list too.
    QList<teleprompterPlayWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *prompter = qobject_cast<teleprompterPlayWidget *>(window))
            windows << prompter;
    }
    return windows;
}

// Counts the presses that reach it.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Accepting the event stops it from going on to the parent. A count of one therefore shows
    // that the press was delivered here and was not swallowed by an event filter on the way.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace

// What the page builds and reads when it is made.
class TestStudioPageConstruction : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots one by one in the order declared; a slot named with the
    // ending _data fills the table for the slot of the same name, which then runs once per row.
    void initTestCase();
    void languageFlag_data();
    void languageFlag();
    void captionBaseFontSize_data();
    void captionBaseFontSize();
    void panesAndLeftStack();
    void storedZoomViewOpensZoomed();
    void helpButtonInTheCorner();
    void deletingThePageDeletesThePrompter();
    void mirroringConfigurationLogsKeysOnly();
};

// When this check fails, Qt Test skips the other tests of the class, so none of them writes into a
// settings store that is not isolated.
void TestStudioPageConstruction::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestStudioPageConstruction::languageFlag_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    // The rows show that whole codes count, not the prefix: "zh" and "zh-tw" give the Chinese
    // interface, while "zh-CN" does not, although it starts with "zh" as well.
    QTest::newRow("zh") << "zh" << true;
    QTest::newRow("zh-tw") << "zh-tw" << true;
    QTest::newRow("zh-CN") << "zh-CN" << false;
    QTest::newRow("en") << "en" << false;
}

void TestStudioPageConstruction::languageFlag()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    PageSettings restore;
    // The language has to be stored before the page is made, because the flag is checked straight
    // after construction.
    QVERIFY(PageSettings::settings()->setLanguage(language));
    MainHandleUI page;
    QCOMPARE(MainHandleUITestAccess::isChineseUi(page), chinese);
}

void TestStudioPageConstruction::captionBaseFontSize_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("used");
    // Sizes from 1 to 720 are used as stored, both ends included; anything outside falls back to
    // 36. So 720 stays 720, while 721, 0 and -1 all become 36.
    QTest::newRow("zero") << 0 << 36;
    QTest::newRow("negative") << -1 << 36;
    QTest::newRow("above 720") << 721 << 36;
    QTest::newRow("720") << 720 << 720;
    QTest::newRow("1") << 1 << 1;
}

void TestStudioPageConstruction::captionBaseFontSize()
{
    QFETCH(int, stored);
    QFETCH(int, used);
    PageSettings restore;
    PageSettings::settings()->setSubtitleBaseFontSize(stored);
    // 100 is not an expected result in any row, so a page that left the static size alone would
    // fail each of them.
    CurrentSceneSubtitleLayout::setSubtitleBaseFontSize(100);
    MainHandleUI page;
    QCOMPARE(CurrentSceneSubtitleLayout::subtitleBaseFontSize(), used);
}

void TestStudioPageConstruction::panesAndLeftStack()
{
    PageSettings restore;
    MainHandleUI page;
    QCOMPARE(page.objectName(), QStringLiteral("MainWindow"));
    QWidget *left = leftPane(page);
    QVERIFY(left);
    QCOMPARE(left->width(), 210);
    auto *stack = left->findChild<AnimationWidget *>();
    QVERIFY(stack);
    // The navigation list has to be the first page of the stack and also the current one, since
    // index 0 is what the user sees on opening.
    QVERIFY(qobject_cast<NavigateWidget *>(stack->widget(0)));
    QCOMPARE(stack->currentIndex(), 0);
    auto *right = page.findChild<QWidget *>(QStringLiteral("RightHandWidget"));
    QVERIFY(right);
    auto *sceneArea = right->findChild<CSceneShowLayoutWidget *>(QStringLiteral("sceneshowwidget"));
    QVERIFY(sceneArea);
    QVERIFY(sceneArea->getToolbar());
    auto *mainLayout = qobject_cast<QHBoxLayout *>(page.layout());
    QVERIFY(mainLayout);
    // The position in the layout is the position on screen: the left pane comes first and the
    // right one after it. Zooming out must later put the left pane back at this same index 0.
    QCOMPARE(mainLayout->indexOf(left), 0);
    QCOMPARE(mainLayout->indexOf(right), 1);
    // The page has not been shown, so isVisible() would be false for every child and prove
    // nothing. isHidden() looks at the widget's own state instead.
    QVERIFY(brandButton(page)->isHidden());
    QVERIFY(floatContainer(page)->isHidden());
    // The on-demand windows are made when asked for.
    QVERIFY(!page.findChild<ViewPatternWidget *>());
    QVERIFY(!page.findChild<PersonalManagerWidget *>());
    QVERIFY(!page.isZoomView());
}

void TestStudioPageConstruction::storedZoomViewOpensZoomed()
{
    PageSettings restore;
    // This comes after the fixture, which has just switched the stored zoom off, and before the
    // page, which reads it.
    PageSettings::settings()->setZoomView(true);
    MainHandleUI page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.isZoomView());
    // Opening zoomed gives the same state as zooming in by hand: the left pane sits in the float
    // container, the container is closed, and only the brand button shows at the edge.
    QCOMPARE(leftPane(page)->parentWidget(), floatContainer(page));
    QVERIFY(brandButton(page)->isVisible());
    QVERIFY(!floatContainer(page)->isVisible());
    QVERIFY(!page.findChild<HelpCenterBtn *>()->isVisible());
}

void TestStudioPageConstruction::helpButtonInTheCorner()
{
    PageSettings restore;
    QWidget window;
    window.resize(1300, 900);
    // The window owns the page, so the page is not deleted by hand. The page is smaller than the
    // window, which shows that the button follows the page's corner and not the window's.
    auto *page = new MainHandleUI(&window);
    page->setGeometry(0, 0, 1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *help = page->findChild<HelpCenterBtn *>();
    QVERIFY(help);
    // The last column of a page 1000 wide is 999 and its last row at height 700 is 699, so the
    // button starts at (954, 656). At 1200 by 800 this becomes (1154, 756), with no wait after the
    // resize.
    QCOMPARE(help->geometry(), QRect(999 - 45, 699 - 43, 24, 24));
    page->resize(1200, 800);
    QCOMPARE(help->geometry(), QRect(1199 - 45, 799 - 43, 24, 24));
    // The starter tip flag clears when a newcomer tip goes.
    help->setStarterTipFlag(1);
    // The flag was set to 1 just before, so the 0 below can only come from this signal, which the
    // button must be listening to.
    emit StarterTaskManager::instance()->signalShowStarterToolTip(true);
    QCOMPARE(HelpCenterBtnTestAccess::starterTipFlag(*help), 0);
}

void TestStudioPageConstruction::deletingThePageDeletesThePrompter()
{
    PageSettings restore;
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("script.txt"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Hello");
    // Closing writes the buffered text to disk; the page opens the script by its path and could
    // otherwise find it empty.
    file.close();
    auto page = std::make_unique<MainHandleUI>();
    page->slotStartTeleprompter(script);
    QCOMPARE(prompterWindows().size(), 1);
    // QPointer turns null when its object is deleted, which a plain pointer could not show. With
    // no parent, the prompter is not deleted by Qt's object tree, so the page has to do it.
    QPointer<teleprompterPlayWidget> prompter = prompterWindows().first();
    QVERIFY(!prompter->parent());
    page.reset();
    // There is no event loop between the reset and this check, so the prompter must be deleted
    // directly. A deleteLater() would still be pending here and fail the test.
    QVERIFY(prompter.isNull());
}

void TestStudioPageConstruction::mirroringConfigurationLogsKeysOnly()
{
    PageSettings restore;
    MainHandleUI page;
    // The capture starts after the page is built, so it holds only what the calls below log.
    MessageCapture capture;
    VyoMediaProtocol::storeConfigValue("mirrorPairingKey", "k-7731-secret");
    // The value written through the protocol class is read back through the settings manager,
    // which shows that both work on the same store. An unknown key gives the caller's fallback.
    QCOMPARE(SettingsDataManager::Instance()->getConfigValue(QStringLiteral("mirrorPairingKey"), QString()),
             QStringLiteral("k-7731-secret"));
    QCOMPARE(VyoMediaProtocol::configValue("mirrorPairingKey", QStringLiteral("none")).toString(),
             QStringLiteral("k-7731-secret"));
    QCOMPARE(VyoMediaProtocol::configValue("mirrorUnknown", QStringLiteral("fallback")).toString(),
             QStringLiteral("fallback"));
    // The key name must appear in the log. Without this check a build that logs nothing would also
    // pass the next line, which only says that the value is absent.
    QVERIFY(capture.count(QStringLiteral("mirrorPairingKey")) > 0);
    QVERIFY2(!capture.joined().contains(QLatin1String("7731")), qPrintable(capture.joined()));
}

// The zoom view, the orientation, the chooser and the presses outside pop-ups.
class TestStudioPageViewModes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test of the class, so each one gets a new page in landscape, not zoomed,
    // and shown at 1280 by 700. The positions and sizes expected below depend on that page size.
    void init();
    void cleanup();
    void sameStateDoesNothing();
    void zoomInBrandClickAndOutsideClick();
    void zoomOutPutsTheLeftPaneBack();
    void containerSizeFollowsThePage();
    void portraitRefusedUnderThePreparationLock();
    void portraitSwitchTellsTheHub();
    void portraitRoundTripKeepsThePicture();
    void chooserMadeAnewEachTime();
    void pressOutsideTheChooserHidesIt();
    void shiftFDuringTheNewcomerGuide();

private:
    // The settings are declared before the page so that they are also destroyed after it when the
    // test object goes without a cleanup.
    std::unique_ptr<PageSettings> m_settings;
    std::unique_ptr<MainHandleUI> m_page;
};

void TestStudioPageViewModes::init()
{
    m_settings = std::make_unique<PageSettings>();
    m_page = std::make_unique<MainHandleUI>();
    m_page->resize(1280, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestStudioPageViewModes::cleanup()
{
    // The page goes first; restoring the settings while it is alive would change them under a
    // living page.
    m_page.reset();
    m_settings.reset();
}

void TestStudioPageViewModes::sameStateDoesNothing()
{
    UsageSpy usage;
    // The page's own flag is still landscape, so asking for landscape must change nothing. Had the
    // slot compared with the stored setting, it would see a change, send an event and store false,
    // and the checks below would fail.
    PageSettings::settings()->setViewPortrait(true);   // stored differently from the page's flag
    m_page->slotZoomView(false);
    m_page->slotMakeViewPortrait(false);
    QCOMPARE(usage.count(), 0);
    QVERIFY(!PageSettings::settings()->isZoomView());
    QVERIFY(PageSettings::settings()->isViewPortrait());
    QCOMPARE(leftPane(*m_page)->parentWidget(), m_page.get());
}

void TestStudioPageViewModes::zoomInBrandClickAndOutsideClick()
{
    UsageSpy usage;
    m_page->slotZoomView(true);
    QVERIFY(PageSettings::settings()->isZoomView());
    QCOMPARE(usage.last(QStringLiteral("ControlPanel")),
             EVENTPARAMS({{QStringLiteral("preview_fullscreen"), QStringLiteral("full_screen")}}));
    QPushButton *brand = brandButton(*m_page);
    QWidget *container = floatContainer(*m_page);
    QVERIFY(brand->isVisible());
    // The brand button keeps to the left edge at a fixed place for this page height, and the same
    // point is expected again after the container has been opened and closed.
    QCOMPARE(brand->pos(), QPoint(0, 140));

    // The button and the container take turns: opening one hides the other, so while zoomed
    // exactly one of the two is in view.
    QTest::mouseClick(brand, Qt::LeftButton);
    QVERIFY(container->isVisible());
    QVERIFY(!brand->isVisible());

    // A press on the scene area, outside the container, still reaches it.
    auto *target = new PressCounter(m_page.get());
    // The container covers x from -9 to 220 at this page size, so a widget at x 600 lies well
    // outside it.
    target->setGeometry(600, 300, 50, 50);
    target->show();
    // One press has two effects: the page closes the container and the widget still gets the
    // press. A filter that consumed the event would leave the counter at 0.
    pressAt(target, QPoint(10, 10));
    QCOMPARE(target->presses, 1);
    QVERIFY(!container->isVisible());
    QVERIFY(brand->isVisible());
    QCOMPARE(brand->pos(), QPoint(0, 140));

    // A press inside the container keeps it.
    QTest::mouseClick(brand, Qt::LeftButton);
    // The pane is inside the container now, so a press on it counts as inside even though the
    // container itself is not the receiver.
    pressAt(leftPane(*m_page), QPoint(20, 20));
    QVERIFY(container->isVisible());
}

void TestStudioPageViewModes::zoomOutPutsTheLeftPaneBack()
{
    UsageSpy usage;
    m_page->slotZoomView(true);
    // The container is opened before zooming out, so the pane has to be taken out of a container
    // that is showing, and the container has to close as well.
    QTest::mouseClick(brandButton(*m_page), Qt::LeftButton);
    m_page->slotZoomView(false);
    QCOMPARE(usage.last(QStringLiteral("ControlPanel")),
             EVENTPARAMS({{QStringLiteral("preview_fullscreen"), QStringLiteral("default_screen")}}));
    QWidget *left = leftPane(*m_page);
    // The pane must return to index 0; added at the end of the layout it would land to the right
    // of the scene area.
    QCOMPARE(m_page->layout()->indexOf(left), 0);
    QCOMPARE(left->parentWidget(), m_page.get());
    QVERIFY(left->isVisible());
    QVERIFY(!floatContainer(*m_page)->isVisible());
    QVERIFY(!brandButton(*m_page)->isVisible());
    QVERIFY(m_page->findChild<HelpCenterBtn *>()->isVisible());
    QVERIFY(!PageSettings::settings()->isZoomView());
}

void TestStudioPageViewModes::containerSizeFollowsThePage()
{
    m_page->slotZoomView(true);
    m_page->slotBrandButtonClicked();
    // The container is 230 wide, 20 more than the 210 of the pane, and 20 higher than the page:
    // 700 gives 720, and after the resize 760 gives 780. Its top left corner stays at (-9, -6).
    QCOMPARE(floatContainer(*m_page)->geometry(), QRect(-9, -6, 230, 720));
    m_page->resize(1280, 760);
    QCOMPARE(floatContainer(*m_page)->geometry(), QRect(-9, -6, 230, 780));
}

void TestStudioPageViewModes::portraitRefusedUnderThePreparationLock()
{
    UsageSpy usage;
    QSignalSpy orientation(BridgeConnector::getInstance(), &BridgeConnector::signalViewOrientationChanged);
    // Under the lock the request is dropped whole: no usage event, no signal to the hub, and
    // neither the page's flag nor the stored setting changes. A partial refusal would leave these
    // out of step.
    m_page->setAutoRecordUiLocked(true);
    m_page->slotMakeViewPortrait(true);
    QCOMPARE(usage.count(), 0);
    QCOMPARE(orientation.count(), 0);
    QVERIFY(!m_page->isViewPortrait());
    QVERIFY(!PageSettings::settings()->isViewPortrait());
}

void TestStudioPageViewModes::portraitSwitchTellsTheHub()
{
    UsageSpy usage;
    QSignalSpy orientation(BridgeConnector::getInstance(), &BridgeConnector::signalViewOrientationChanged);
    m_page->slotMakeViewPortrait(true);
    QCOMPARE(usage.last(QStringLiteral("ControlPanel")),
             EVENTPARAMS({{QStringLiteral("preview_fullscreen"), QStringLiteral("portrait")}}));
    QVERIFY(PageSettings::settings()->isViewPortrait());
    QCOMPARE(orientation.count(), 1);
    // The hub's signal names the scene it is about, so listeners can match it with the one on
    // show; the second argument is true for portrait.
    const QString sceneId = m_page->findChild<CSceneShowWidget *>()->getCurrentSceneId();
    QCOMPARE(orientation.first().at(0).toString(), sceneId);
    QCOMPARE(orientation.first().at(1).toBool(), true);
    m_page->slotMakeViewPortrait(false);
    QCOMPARE(usage.last(QStringLiteral("ControlPanel")),
             EVENTPARAMS({{QStringLiteral("preview_fullscreen"), QStringLiteral("landscape")}}));
}

namespace {

// The composed picture of the shown scene once two of them, 300 ms apart,
// are the same at that size.
QImage steadyPicture(CSceneShowWidget *area, const QSize &size)
{
    // The previous picture starts as null, so the first pass cannot succeed and at least two
    // captures are always compared. The waits run the event loop, which lets the scene go on
    // drawing between them.
    QImage previous;
    QImage picture;
    const bool steady = QTest::qWaitFor(
        [&] {
            previous = picture;
            QTest::qWait(300);
            // The picture is cleared before each capture. Otherwise a pass without a current item
            // would keep the old one, find it equal to itself and report it as steady.
            picture = QImage();
            if (SceneAreaTestAccess::currentItem(*area))
                SceneAreaTestAccess::currentItem(*area)->canvas()->getCurrentImage(picture);
            // The size keeps out pictures from before a turn: while 720 by 1280 is expected, a
            // steady 1280 by 720 picture does not count. After 20 seconds the result is a null
            // image, which callers test with isNull().
            return picture.size() == size && picture == previous;
        },
        20000);
    return steady ? picture : QImage();
}

} // namespace

// Landscape, portrait and landscape again: a document left of the middle,
// a share across the whole width and a video at the right edge are where
// they were, in the picture the virtual camera and recordings get.
void TestStudioPageViewModes::portraitRoundTripKeepsThePicture()
{
    SceneShowFixture scenes;
    EpisodeInfoManager::getInstance()->turnChannelGeometries(false);
    // The areas lie on a canvas of 1280 by 720. Green spans the full width and ends at the bottom,
    // 420 + 300 = 720; blue ends at 1260, 20 short of the right edge. Red reaches down to 473 and
    // overlaps green by 53 rows, so a changed stacking order would show in the picture too.
    const struct
    {
        QColor colour;
        QRectF rect;
    } areas[] = {
        {Qt::red, QRectF(62, 62, 710, 411)},
        {Qt::green, QRectF(0, 420, 1280, 300)},
        {Qt::blue, QRectF(1000, 40, 260, 180)},
    };
    QList<ChannelData> channels;
    for (int i = 0; i < 3; ++i) {
        // Each channel gets its own file in one plain colour, so a moved or resized area changes
        // pixels against its surroundings.
        ChannelData channel = SceneShowFixture::pictureChannel(scenes.picture(QStringLiteral("turn%1.png").arg(i),
                                                                              areas[i].colour), i);
        channel.geometry = areas[i].rect;
        channels << channel;
    }
    const QString sceneId = scenes.addScene(channels);
    auto *area = m_page->findChild<CSceneShowWidget *>();
    // The scene was added after the page had been built, so the page has to be switched to it
    // before a picture is taken.
    area->switchToShowItemByID(sceneId);
    const QImage before = steadyPicture(area, QSize(1280, 720));
    QVERIFY(!before.isNull());

    m_page->slotMakeViewPortrait(true);
    // Waiting for a steady portrait picture makes sure the first turn has really happened before
    // the second begins; turning back at once could pass without portrait ever being drawn.
    QVERIFY(!steadyPicture(area, QSize(720, 1280)).isNull());
    m_page->slotMakeViewPortrait(false);
    const QImage after = steadyPicture(area, QSize(1280, 720));
    QVERIFY(!after.isNull());
    // The comparison is exact, pixel by pixel. A position that came back from portrait off by a
    // rounding error could already fail here.
    QCOMPARE(after, before);
}

void TestStudioPageViewModes::chooserMadeAnewEachTime()
{
    m_page->slotShowViewPatternWidget();
    QPointer<ViewPatternWidget> first = m_page->findChild<ViewPatternWidget *>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    m_page->slotShowViewPatternWidget();
    // QTRY_VERIFY runs the event loop while it waits, so the old chooser may be deleted a little
    // later than the new one is made. The count of choosers is taken only after that.
    QTRY_VERIFY(first.isNull());
    const QList<ViewPatternWidget *> choosers = m_page->findChildren<ViewPatternWidget *>();
    QCOMPARE(choosers.size(), 1);
    QVERIFY(choosers.first()->isVisible());

    // The chooser's own zoom request reaches the page.
    emit choosers.first()->signalZoomView(true);
    QVERIFY(m_page->isZoomView());
}

void TestStudioPageViewModes::pressOutsideTheChooserHidesIt()
{
    m_page->slotShowViewPatternWidget();
    auto *chooser = m_page->findChild<ViewPatternWidget *>();
    // A press inside the chooser has to leave it open, or its own buttons could not be used.
    pressAt(chooser, QPoint(2, 2));
    QVERIFY(chooser->isVisible());
    auto *target = new PressCounter(m_page.get());
    target->setGeometry(900, 600, 40, 40);
    target->show();
    pressAt(target, QPoint(5, 5));
    QCOMPARE(target->presses, 1);
    QVERIFY(!chooser->isVisible());

    // A key press closes it as well.
    chooser->show();
    m_page->hidePopupsOnKeyPress();
    QVERIFY(!chooser->isVisible());
}

void TestStudioPageViewModes::shiftFDuringTheNewcomerGuide()
{
    // While the guide shows, the toggle is ignored and not remembered: ending the guide alone does
    // not zoom, and the next toggle zooms in as the first one.
    m_page->setNoviceGuideShowing(true);
    m_page->toggleToolbarFullscreen();
    QVERIFY(!m_page->isZoomView());
    m_page->setNoviceGuideShowing(false);
    m_page->toggleToolbarFullscreen();
    QVERIFY(m_page->isZoomView());
    m_page->toggleToolbarFullscreen();
    QVERIFY(!m_page->isZoomView());
}

// The page's usage events, the prompter window and the account panel.
class TestStudioPageEvents : public QObject
{
    Q_OBJECT

private slots:
    void videoLengthBuckets_data();
    void videoLengthBuckets();
    void liveStreamEvents_data();
    void liveStreamEvents();
    void prompterWindowReused();
    void quitClosesPrompterWindows();
    void oneAccountPanel();
    void indexedLooksReachTheShownScene();
};

void TestStudioPageEvents::videoLengthBuckets_data()
{
    QTest::addColumn<int>("ms");   // -1: no time
    QTest::addColumn<QString>("bucket");
    // An upper limit belongs to its bucket: 300000 ms, exactly 5 minutes, is still the shortest
    // one, and one millisecond more moves to the next. In the same way 3600000 ms is not yet more
    // than 1 hour. No time at all counts as the shortest.
    QTest::newRow("no time") << -1 << "less than 5 minutes";
    QTest::newRow("300000") << 300000 << "less than 5 minutes";
    QTest::newRow("300001") << 300001 << "more than 5 minutes,but less than 15 minutes";
    QTest::newRow("900001") << 900001 << "more than 15 minutes,but less than 30 minutes";
    QTest::newRow("3600000") << 3600000 << "more than 30 minutes,but less than 1 hour";
    QTest::newRow("3600001") << 3600001 << "more than 1 hour";
}

void TestStudioPageEvents::videoLengthBuckets()
{
    QFETCH(int, ms);
    QFETCH(QString, bucket);
    PageSettings restore;
    MainHandleUI page;
    UsageSpy usage;
    // The qMax keeps the time valid in the row with -1; that row passes a null pointer instead, so
    // the 0 made here is not used.
    const QTime time = QTime::fromMSecsSinceStartOfDay(qMax(ms, 0));
    page.trackVideoPreviewEvent(QStringLiteral("finish"), ms < 0 ? nullptr : &time);
    QCOMPARE(usage.count(), 1);
    QCOMPARE(usage.name(0), QStringLiteral("VideoPreview"));
    QCOMPARE(usage.params(0), EVENTPARAMS({{QStringLiteral("platform_source"), QStringLiteral("PC")},
                                           {QStringLiteral("operation_type"), QStringLiteral("finish")},
                                           {QStringLiteral("video_length"), bucket}}));
}

void TestStudioPageEvents::liveStreamEvents_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("keys");
    // A stop without seconds leaves the duration out, while 12 seconds add it; the server stays in
    // the event even when it is empty. A start reports the picture's orientation and not the
    // server, although one is given. The keys are in alphabetical order because the lists are
    // compared with their order.
    QTest::newRow("stop, no server, 0 s") << "stop_stream" << QString() << 0
                                          << QStringList{"live_stream", "stream_server"};
    QTest::newRow("stop with a time") << "stop_stream" << "rtmp://a" << 12
                                      << QStringList{"live_stream", "stream_duration", "stream_server"};
    QTest::newRow("start") << "start_stream" << "rtmp://a" << 0 << QStringList{"live_stream", "video_frame"};
    QTest::newRow("connected") << "stream_connected" << "rtmp://b" << 0
                               << QStringList{"live_stream", "stream_server"};
}

void TestStudioPageEvents::liveStreamEvents()
{
    QFETCH(QString, operation);
    QFETCH(QString, server);
    QFETCH(int, seconds);
    QFETCH(QStringList, keys);
    PageSettings restore;
    MainHandleUI page;
    UsageSpy usage;
    page.trackLiveStreamEvent(operation, server, seconds);
    QCOMPARE(usage.count(), 1);
    QCOMPARE(usage.name(0), QStringLiteral("ControlPanel"));
    const EVENTPARAMS params = usage.params(0);
    QCOMPARE(params.keys(), keys);
    QCOMPARE(params.value(QStringLiteral("live_stream")).toString(), operation);
    if (keys.contains(QStringLiteral("stream_server")))
        QCOMPARE(params.value(QStringLiteral("stream_server")).toString(), server);
    // The page is in landscape because PageSettings stored that before the page was made.
    if (keys.contains(QStringLiteral("video_frame")))
        QCOMPARE(params.value(QStringLiteral("video_frame")).toString(), QStringLiteral("landscape"));
}

// Finds windows of a type wherever they belong, hidden ones included. A count of one thus means
// that one window exists, not merely that one is in view.
template<typename Window>
QList<Window *> topLevels()
{
    QList<Window *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Window *>(window))
            windows << found;
    }
    return windows;
}

// Gives the operations of the "prompter" events in the order they were sent and skips other
// events, so unrelated tracking does not disturb the comparison.
QStringList prompterOperations(const QSignalSpy &events)
{
    QStringList operations;
    for (const QList<QVariant> &event : events) {
        if (event.at(0).toString() == QLatin1String("prompter"))
            operations << event.at(1).value<EVENTPARAMS>().value(QStringLiteral("operation_type")).toString();
    }
    return operations;
}

// The tool-bar button opens one editor; Start opens the prompter on the
// current script; the prompter's edit button brings the editor back.
void TestStudioPageEvents::prompterWindowReused()
{
    PageSettings restore;
    MainHandleUI page;
    QSignalSpy checked(&page, &MainHandleUI::sig_checkedState);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    // The button is looked up in two steps, since the clickable part is a push button inside the
    // tool-bar widget; clicking the outer widget would not press it.
    auto *icon = page.findChild<TelePrompterBtn *>()->findChild<QPushButton *>(QStringLiteral("teleprompterbtn"));
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(topLevels<ContextEditWidget>().size(), 1);
    ContextEditWidget *editor = topLevels<ContextEditWidget>().first();
    QVERIFY(editor->isVisible());
    // The second click makes no second editor, yet it is still reported: the page sends its signal
    // and the usage event once per click.
    QCOMPARE(checked.count(), 2);
    QCOMPARE(prompterOperations(events), (QStringList{QStringLiteral("click_icon"), QStringLiteral("click_icon")}));

    auto *text = editor->findChild<QPlainTextEdit *>(QStringLiteral("telepromptercontextedit"));
    QTest::keyClicks(text, QStringLiteral("Guten Morgen"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("teleprompterstartbtn")), Qt::LeftButton);
    // Starting only hides the editor. It has to stay alive, because the edit button later brings
    // the same object back and the test goes on using this pointer.
    QVERIFY(!editor->isVisible());
    QCOMPARE(prompterWindows().size(), 1);
    QPointer<teleprompterPlayWidget> prompter = prompterWindows().first();
    QVERIFY(prompter->isVisible());
    // The script text ends with a line break that was not typed. The same happens below with the
    // text read from a file.
    QCOMPARE(prompter->scriptText(), QStringLiteral("Guten Morgen\n"));

    // A second start loads into the same window.
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("two.txt"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("第二个脚本").toUtf8());
    file.close();
    page.slotStartTeleprompter(other);
    QCOMPARE(prompterWindows().size(), 1);
    // The pointer was taken before this start, so finding the new text through it shows that the
    // window was kept and reloaded, not replaced.
    QCOMPARE(prompter->scriptText(), QStringLiteral("第二个脚本\n"));

    // The button leaves a visible prompter alone.
    QTest::mouseClick(icon, Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QTest::mouseClick(prompter->findChild<QPushButton *>(QStringLiteral("teleprompterEditButton")), Qt::LeftButton);
    QVERIFY(editor->isVisible());
    // The editor shows at once, while the prompter may be deleted later from the event loop, so
    // this check waits.
    QTRY_VERIFY(prompter.isNull());

    page.slotStartTeleprompter(other);
    prompter = prompterWindows().first();
    // Earlier clicks have already filled this spy; clearing it leaves only the signal that closing
    // the prompter sends, which must be a single false.
    checked.clear();
    QTest::mouseClick(prompter->findChild<QPushButton *>(QStringLiteral("teleprompterCloseButton")), Qt::LeftButton);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().at(0).toBool(), false);
    QTRY_VERIFY(prompter.isNull());
}

// Quitting closes the editor and the prompter (a child process: the
// application's event loop ends there).
void TestStudioPageEvents::quitClosesPrompterWindows()
{
    // The function runs twice. In the parent it starts itself in a child process, treats output
    // beginning with "child " as a failure, and returns; in the child it goes on below.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestStudioPageEvents", "quitClosesPrompterWindows");
        QVERIFY2(!output.startsWith(QLatin1String("child ")), qPrintable(output));
        return;
    }
    PageSettings restore;
    MainHandleUI page;
    page.slotTeleprompterBtnClicked();
    ContextEditWidget *editor = topLevels<ContextEditWidget>().first();
    QTemporaryDir folder;
    // No such file exists in the folder, and the prompter still opens; the test needs only a
    // visible window, not a text.
    page.slotStartTeleprompter(folder.filePath(QStringLiteral("none.txt")));
    QPointer<teleprompterPlayWidget> prompter = prompterWindows().first();
    QVERIFY(editor->isVisible() && prompter->isVisible());
    // Quitting before the loop runs would have no effect, so the call is queued and carried out as
    // the first work of exec().
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QVERIFY(!editor->isVisible());
    // The prompter may be deleted or just hidden at this point, and both count as closed. The null
    // check comes first so that a deleted window is not touched.
    QVERIFY(prompter.isNull() || !prompter->isVisible());
}

void TestStudioPageEvents::oneAccountPanel()
{
    PageSettings restore;
    MainHandleUI page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The first request comes by way of the navigation list's signal, which also checks that the
    // page is connected to it; the second one below calls the slot directly.
    emit page.findChild<NavigateWidget *>()->signalShowSwitchTeamWidget();
    auto *panel = page.findChild<PersonalManagerWidget *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QPoint anchor;
    page.findChild<NavigateWidget *>()->getBaseLocation(anchor);
    // The vertical terms add up to the anchor minus the panel's height minus 4, so the panel opens
    // upwards. With an anchor at (18, 600) and a height of 300 it would stand at (0, 296).
    QCOMPARE(panel->pos(), QPoint(anchor.x() - 18, anchor.y() - 26 - panel->height() + 22));

    MessageCapture capture;
    page.slotShowSwitchTeamWidget();
    QCOMPARE(page.findChildren<PersonalManagerWidget *>().size(), 1);
    QVERIFY2(!capture.joined().contains(QLatin1String("TTTTT")), qPrintable(capture.joined()));
}

// The earlier channel dialogs' looks by scene and channel index reach the
// scene shown and only it.
void TestStudioPageEvents::indexedLooksReachTheShownScene()
{
    PageSettings restore;
    // The scenes are made before the page and, being declared first, also outlive it.
    SceneShowFixture fixture;
    const QString sceneId = fixture.addScene({SceneShowFixture::pictureChannel(fixture.picture("a.png", Qt::red), 0),
                                              SceneShowFixture::pictureChannel(fixture.picture("b.png", Qt::blue), 1)},
                                             0);
    MainHandleUI page;
    page.resize(1280, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *area = page.findChild<CSceneShowWidget *>();
    area->loadSceneInfoToShowByID(sceneId);
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(*area)->canvas();
    vyoGraphicsRectItem *selected = canvas->findChannelItemByIndex(0);
    vyoGraphicsRectItem *turned = canvas->findChannelItemByIndex(1);
    QVERIFY(selected && turned);
    // The hub's signals address a scene by its index, not its id, so the index is looked up here
    // and written into the variable by reference.
    int index = -1;
    QVERIFY(EpisodeInfoManager::getInstance()->getSceneIndexById(sceneId, index));
    BridgeConnector *hub = BridgeConnector::getInstance();

    // An index one higher names another scene. Both signals must be ignored, which the untouched
    // rotation of 0 and the transition type of -1 confirm.
    emit hub->signalRotate(index + 1, 1, 45);
    emit hub->signalChannelAnimationTypeChanged(index + 1, 0, 2);
    QCOMPARE(turned->look().params().record().rotationZ, 0.0);
    QCOMPARE(selected->getAnimationType(), -1);
    // The turn goes to the Z axis, the horizontal perspective to Y and the vertical one to X. The
    // three values differ, so a mix-up of axes would be noticed.
    emit hub->signalRotate(index, 1, 90);
    emit hub->signalHorPerspectiveChanged(index, 1, 12);
    emit hub->signalVerPerspectiveChanged(index, 1, -8);
    emit hub->signalChannelAnimationTypeChanged(index, 1, 2);
    emit hub->signalChannelAnimationSpanChanged(index, 1, QStringLiteral("1"));
    QCOMPARE(turned->look().params().record().rotationZ, 90.0);
    QCOMPARE(turned->look().params().record().rotationY, 12.0);
    QCOMPARE(turned->look().params().record().rotationX, -8.0);
    // The transition goes to the selected channel, whatever index came.
    QCOMPARE(selected->getAnimationType(), 1);
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(*selected), 1000);
    QCOMPARE(turned->getAnimationType(), -1);

    // The look is tried with the wrong scene first, while alpha is still 1.0 and the mirror off,
    // so that any effect would show.
    emit hub->signalAlphaChanged(index + 1, 1, 40);
    emit hub->signalMirror(index + 1, 1, true);
    QCOMPARE(turned->look().params().record().alpha, 1.0);
    QCOMPARE(turned->look().params().record().isMirrored, 0);
    emit hub->signalAlphaChanged(index, 1, 40);
    emit hub->signalMirror(index, 1, true);
    // The two flags choose the shape: false and true with 12 give rounded corners without the
    // round camera, and true and false below switch the round camera on.
    emit hub->signalChannelRadiusChanged(index, 1, false, true, 12);
    QVERIFY(turned->look().params().record().alpha < 1.0);
    QCOMPARE(turned->look().params().record().isMirrored, 1);
    QVERIFY(turned->look().params().record().cornerRadius > 0);
    QCOMPARE(turned->look().params().record().isRoundCamera, 0);
    emit hub->signalChannelRadiusChanged(index, 1, true, false, 0);
    QCOMPARE(turned->look().params().record().isRoundCamera, 1);
    // Unlike the transition, these looks follow the channel index, so the selected channel keeps
    // its full alpha.
    QCOMPARE(selected->look().params().record().alpha, 1.0);
}

// The global hot keys, pressed on the test display as a keyboard would.
class TestStudioPageHotkeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsHeldForTheSixTypes();
    void eachTypeSendsItsHubSignal_data();
    void eachTypeSendsItsHubSignal();
    void guardsKeepTheKeysQuiet_data();
    void guardsKeepTheKeysQuiet();
    void recordKeyWithoutTheButton_data();
    void recordKeyWithoutTheButton();
    void refusedSequencesAreListedOnce();
    void emptyTextKeepsTheSequence();

private:
    // Presses Ctrl+Shift+key, then the witness key, and waits until the witness
    // fired: whatever the first key did has happened by then.
    void pressAndSettle(const QString &key);

    // The order matters if the object goes without a cleanup: members are destroyed from the last
    // to the first, so the spy goes before the key it watches and the page before the settings.
    std::unique_ptr<PageSettings> m_settings;
    std::unique_ptr<MainHandleUI> m_page;
    std::unique_ptr<XInputFaker> m_keyboard;
    std::unique_ptr<QHotkey> m_witness;
    std::unique_ptr<QSignalSpy> m_witnessed;
    std::unique_ptr<QTimer> m_chooserCloser;
    int m_recordClicks = 0;
};

namespace {

// Not Ctrl+Alt: with function keys the server takes that for a console switch.
const unsigned int kControlShiftMask = 0x4 | 0x1;   // ControlMask | ShiftMask

QString controlShift(const QString &key)
{
    return QStringLiteral("Ctrl+Shift+") + key;
}

} // namespace

void TestStudioPageHotkeys::init()
{
    m_settings = std::make_unique<PageSettings>();
    // The four texts are emptied before the page is made, so the page does not start with
    // sequences left from an earlier run. The braces need a single pointer type, so a setter added
    // to the list must have the same signature as these.
    for (auto setter : {&SettingsDataManager::setChannelVisibleHotkey, &SettingsDataManager::setLastPageHotkey,
                        &SettingsDataManager::setNextPageHotkey, &SettingsDataManager::setBrushSetHotkey})
        (PageSettings::settings()->*setter)(QString());
    m_page = std::make_unique<MainHandleUI>();
    m_page->resize(1280, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_keyboard = std::make_unique<XInputFaker>();
    QVERIFY(m_keyboard->isValid());
    m_witness = std::make_unique<QHotkey>();
    // The true registers the sequence at once, and the result tells whether that worked.
    // Ctrl+Shift+F1 is taken from here on, so no test may give it to the page.
    QVERIFY(m_witness->setShortcut(QKeySequence(controlShift(QStringLiteral("F1"))), true));
    m_witnessed = std::make_unique<QSignalSpy>(m_witness.get(), &QHotkey::activated);
    // One test object serves all the tests, so the counter has to go back to 0 for each.
    m_recordClicks = 0;
    connect(m_page->findChild<NewRecordBtn *>(), &NewRecordBtn::sig_toStartRecord, this,
            [this](bool &) { ++m_recordClicks; });
    // The record key opens the recording-mode chooser, which is dismissed.
    m_chooserCloser = std::make_unique<QTimer>();
    m_chooserCloser->setInterval(50);
    // The timer also fires while the chooser runs an event loop of its own, so a test is not left
    // waiting for a user. The chooser is looked up anew at each tick, since it exists only some of
    // the time.
    connect(m_chooserCloser.get(), &QTimer::timeout, this, [this] {
        if (RecordModePopup *chooser = m_page->findChild<RecordModePopup *>())
            chooser->close();
    });
    m_chooserCloser->start();
}

void TestStudioPageHotkeys::cleanup()
{
    // The timer goes first because its function uses the page pointer, which is null once the page
    // is reset. The spy goes before the hot key it listens to.
    m_chooserCloser.reset();
    m_witnessed.reset();
    m_witness.reset();
    m_keyboard.reset();
    m_page.reset();
    m_settings.reset();
}

void TestStudioPageHotkeys::pressAndSettle(const QString &key)
{
    const int before = m_witnessed->count();
    m_keyboard->pressChord({QStringLiteral("Control_L"), QStringLiteral("Shift_L"), key});
    m_keyboard->pressChord({QStringLiteral("Control_L"), QStringLiteral("Shift_L"), QStringLiteral("F1")});
    // Waiting for exactly one more activation makes the helper usable several times in a test. It
    // also lets tests that expect silence check a count of 0 without a fixed delay.
    QTRY_COMPARE(m_witnessed->count(), before + 1);
}

void TestStudioPageHotkeys::textsHeldForTheSixTypes()
{
    // Types 3 and 6 have no entry at all, while the six others have one even when their text is
    // empty.
    QCOMPARE(MainHandleUITestAccess::hotkeyTexts(*m_page).keys(), QList<int>({1, 2, 4, 5, 7, 8}));
    for (const QString &text : MainHandleUITestAccess::hotkeyTexts(*m_page))
        QVERIFY(text.isEmpty());
    QVERIFY(MainHandleUITestAccess::failedHotkeys(*m_page).isEmpty());
}

void TestStudioPageHotkeys::eachTypeSendsItsHubSignal_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("hubSignal");
    QTest::addColumn<int>("recordClicks");
    // The signals are kept as text so that a table row can hold them; the test makes its spy from
    // that text. Only the record key is also expected to click the record button.
    QTest::newRow("microphone") << 1 << QByteArray(SIGNAL(signalMicrophoneSetByHotKey())) << 0;
    QTest::newRow("record") << 2 << QByteArray(SIGNAL(signalHidePopupDlgWhenStartRecordByHotkey())) << 1;
    QTest::newRow("area visibility") << 4 << QByteArray(SIGNAL(signalSwitchCurrentChannelVisibility())) << 0;
    QTest::newRow("previous") << 7 << QByteArray(SIGNAL(signalSelectPreviousContentByHotKey())) << 0;
    QTest::newRow("next") << 8 << QByteArray(SIGNAL(signalSelectNextContentByHotKey())) << 0;
    QTest::newRow("brush") << 5 << QByteArray(SIGNAL(signalBrushSetByHotKey())) << 0;
}

void TestStudioPageHotkeys::eachTypeSendsItsHubSignal()
{
    QFETCH(int, type);
    QFETCH(QByteArray, hubSignal);
    QFETCH(int, recordClicks);
    // All rows can use F5 because init() and cleanup() run around each row, so the previous page
    // with its registration is gone. The empty list of failures below confirms that the key was
    // free.
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_TYPE(type), controlShift(QStringLiteral("F5")));
    QCOMPARE(MainHandleUITestAccess::hotkeyTexts(*m_page).value(type), controlShift(QStringLiteral("F5")));
    QVERIFY(MainHandleUITestAccess::failedHotkeys(*m_page).isEmpty());
    QSignalSpy hub(BridgeConnector::getInstance(), hubSignal.constData());
    pressAndSettle(QStringLiteral("F5"));
    QCOMPARE(hub.count(), 1);
    QCOMPARE(m_recordClicks, recordClicks);

    // An unknown type does nothing.
    m_page->hotkeyActivatedByType(SettingsDataManager::HOTKEY_TYPE(3));
    QCOMPARE(hub.count(), 1);
}

void TestStudioPageHotkeys::guardsKeepTheKeysQuiet_data()
{
    QTest::addColumn<bool>("newcomerGuide");
    QTest::newRow("newcomer guide") << true;
    QTest::newRow("sign-out notice") << false;
}

void TestStudioPageHotkeys::guardsKeepTheKeysQuiet()
{
    QFETCH(bool, newcomerGuide);
    if (newcomerGuide)
        m_page->setNoviceGuideShowing(true);
    else
        m_page->setConfirmShowing(true);
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_RECORD, controlShift(QStringLiteral("F6")));
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_MICROPHONE, controlShift(QStringLiteral("F7")));
    QSignalSpy popups(BridgeConnector::getInstance(), &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey);
    QSignalSpy microphone(BridgeConnector::getInstance(), &BridgeConnector::signalMicrophoneSetByHotKey);
    // Each press is followed by the witness key, so the zeros below mean that the keys were
    // ignored and not that they are still on their way.
    pressAndSettle(QStringLiteral("F6"));
    pressAndSettle(QStringLiteral("F7"));
    QCOMPARE(popups.count(), 0);
    QCOMPARE(microphone.count(), 0);
    QCOMPARE(m_recordClicks, 0);
}

void TestStudioPageHotkeys::recordKeyWithoutTheButton_data()
{
    QTest::addColumn<bool>("pushing");
    QTest::newRow("live push") << true;
    QTest::newRow("page hidden") << false;
}

void TestStudioPageHotkeys::recordKeyWithoutTheButton()
{
    QFETCH(bool, pushing);
    if (pushing)
        m_page->setLiveStreaming(true);
    else
        m_page->hide();
    // With the button out of use, because of a live push or a hidden page, the key still asks the
    // pop-ups to close but must not click the button. This differs from the guards above, under
    // which even that signal is held back.
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_RECORD, controlShift(QStringLiteral("F8")));
    QSignalSpy popups(BridgeConnector::getInstance(), &BridgeConnector::signalHidePopupDlgWhenStartRecordByHotkey);
    pressAndSettle(QStringLiteral("F8"));
    QCOMPARE(popups.count(), 1);
    QCOMPARE(m_recordClicks, 0);
}

void TestStudioPageHotkeys::refusedSequencesAreListedOnce()
{
    XInputFaker otherProgram;
    // A second faker plays another program that holds Ctrl+Shift+F12. It has to take the key
    // before the page tries, and it keeps it until the test ends.
    QVERIFY(otherProgram.holdKey(QStringLiteral("F12"), kControlShiftMask));
    MessageCapture capture;
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_NEXT_PAGE, controlShift(QStringLiteral("F12")));
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_NEXT_PAGE, controlShift(QStringLiteral("F12")));
    // Both attempts fail and both are logged, but type 8, the next page key, is listed once.
    // Setting a free sequence afterwards takes it off the list again.
    QCOMPARE(MainHandleUITestAccess::failedHotkeys(*m_page), QVector<int>({8}));
    QCOMPARE(capture.count(QStringLiteral("ApplicationFacade::setCustomHotkey:")), 2);

    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_NEXT_PAGE, controlShift(QStringLiteral("F11")));
    QVERIFY(MainHandleUITestAccess::failedHotkeys(*m_page).isEmpty());
    QSignalSpy next(BridgeConnector::getInstance(), &BridgeConnector::signalSelectNextContentByHotKey);
    pressAndSettle(QStringLiteral("F11"));
    QCOMPARE(next.count(), 1);
}

void TestStudioPageHotkeys::emptyTextKeepsTheSequence()
{
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_LAST_PAGE, controlShift(QStringLiteral("F10")));
    MessageCapture capture;
    // An empty text is logged and otherwise ignored: it neither removes the sequence nor counts as
    // a failure, so F10 still works below.
    m_page->slot_updateHotkey(SettingsDataManager::HOTKEY_LAST_PAGE, QString());
    QCOMPARE(capture.count(QStringLiteral("ApplicationFacade::setCustomHotkey: value is empty")), 1);
    QVERIFY(MainHandleUITestAccess::failedHotkeys(*m_page).isEmpty());
    QSignalSpy previous(BridgeConnector::getInstance(), &BridgeConnector::signalSelectPreviousContentByHotKey);
    pressAndSettle(QStringLiteral("F10"));
    QCOMPARE(previous.count(), 1);
}

// A new test class in this file needs its own line here. The include at the end brings in the code
// moc generates for the Q_OBJECT classes, which is needed because they are defined in a source
// file and not in a header.
OCUVI_TEST_CLASS(TestStudioPageConstruction)
OCUVI_TEST_CLASS(TestStudioPageViewModes)
OCUVI_TEST_CLASS(TestStudioPageEvents)
OCUVI_TEST_CLASS(TestStudioPageHotkeys)
#include "tst_studiopage.moc"
