// One content area and its parts over a scenario written by the test: the
// source strip (loading, selection, next and previous on widgets and on the
// model, removal, the hundred-source rule with transfer cards, pending
// transfers), the header (rename, visibility, tips), the tile and its name
// chip, and the release of stored files when an area goes.
#include "studiodesk/BridgeConnector.h"
#include "QCustomToolTip.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/UsingFileInfoManager.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/contentmanager/ContentContainerWidget.h"
#include "studiodesk/contentmanager/ContentItemTagWidget.h"
#include "studiodesk/contentmanager/ContentItemWidget.h"
#include "studiodesk/contentmanager/ContentManagerWidget.h"
#include "studiodesk/contentmanager/ContentTagWidget.h"

#include "ContentPanelFixture.h"
#include "MessageCapture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "TransferTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ContentPanelFixture;

namespace {

// Ids count from 1, so ids(3) gives s1, s2, s3 and ids(1) gives s1 alone. The data tables spell
// these ids out as literals, so a change of prefix or start index breaks their rows.
QStringList ids(int count, const QString &prefix = QStringLiteral("s"))
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << prefix + QString::number(i);
    return list;
}

// Reads the selection back from the store and not from the widget, so a test notices when the
// screen and the stored scenario disagree.
QString storedSourceSel(EpisodeInfoManager &store, const QString &channelId)
{
    ChannelData channel;
    store.getChannelData(kScene, channelId, channel);
    return channel.sourceSel;
}

// Turns a missing selection into an empty string. QString treats null and empty as equal, so a row
// with "" as the expected id matches an area with nothing selected.
QString selectedId(const ContentContainerWidget *area)
{
    return area->selectedItem() ? area->selectedItem()->sourceId() : QString();
}

// The point is in the widget's own coordinates. The default lies near the top left corner; a
// caller passes its own point where that corner is not the part to hit.
void click(QWidget *widget, QPoint at = QPoint(5, 5))
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Each test writes a scenario, opens the store on it, builds widgets under m_host and then drives
// them by direct calls, mouse and key events, or signals of the BridgeConnector singleton. Results
// are checked in three places: the widgets, the emitted signals and the store. The singletons
// outlive each test, so whatever a test changes in them has to be undone in cleanup().
class TestContentAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs a slot with the _data suffix first and then its partner once per row, with
    // init() and cleanup() around each row. Rows therefore share no widgets and no store.
    void loadingSelectsTheStoredSource_data();
    void loadingSelectsTheStoredSource();
    void selectionSteps_data();
    void selectionSteps();
    void stepsOnTheModelWhileNeverBuilt_data();
    void stepsOnTheModelWhileNeverBuilt();
    void removalSelectsANeighbour_data();
    void removalSelectsANeighbour();
    void pendingCardsCountTowardsTheLimit_data();
    void pendingCardsCountTowardsTheLimit();
    void pendingTransfersComeBack();

    void rename_data();
    void rename();
    void renameEndsOnOutsidePressNotOnEscape();
    void visibilityHotKeyTogglesAndStores();
    void visibilityTipCarriesTheHotKey_data();
    void visibilityTipCarriesTheHotKey();

    void clicksOnTheTile();
    void settingsRequestByKind_data();
    void settingsRequestByKind();
    void savedPositionEndRule_data();
    void savedPositionEndRule();
    void lostPictureByLanguage_data();
    void lostPictureByLanguage();
    void chipButtonsByKind_data();
    void chipButtonsByKind();
    void chipShowsNamesAsText();

    void deletedAreaReleasesOnlyInsideTheCache_data();
    void deletedAreaReleasesOnlyInsideTheCache();

private:
    ContentContainerWidget *openArea(const QJsonObject &area);
    ContentItemWidget *openTile(const QJsonObject &source);

    // Holds the store that the widgets point into, so it has to outlive m_host. Declaring it first
    // also gives that order on destruction, since members are destroyed in reverse.
    std::unique_ptr<ScenarioFixture> m_fixture;
    // Parent and owner of the widgets under test. The raw pointers that the helpers and tests hold
    // stay valid only until this is reset.
    std::unique_ptr<QWidget> m_host;
};

void TestContentAreas::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them can write to settings
    // that are not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

void TestContentAreas::init()
{
    m_fixture = std::make_unique<ScenarioFixture>();
}

// The order matters: the tip and the transfers end first, then the widgets go, and the store they
// point to goes last.
void TestContentAreas::cleanup()
{
    QCustomToolTip::hideText();
    endAllTransfers();
    m_host.reset();
    // Objects released with deleteLater() normally wait for the event loop. Flushing them here,
    // for all receivers, runs their destructors while the store still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
    // Settings live in a singleton, so a language, hot key or mirror setting chosen by one row
    // would otherwise leak into the next.
    SettingsDataManager::Instance()->setLanguage(QStringLiteral("en"));
    SettingsDataManager::Instance()->setChannelVisibleHotkey(QString());
    SettingsDataManager::Instance()->setEnableAirSettings(false);
}

// Puts the given area next to a second one, "bg", and returns its container, which m_host owns.
// The container comes back folded and without tiles; a test that needs tiles calls
// setSourcesFolded(false) itself.
ContentContainerWidget *TestContentAreas::openArea(const QJsonObject &area)
{
    // The scenario has to be written before the store is opened, so that the store starts from the
    // test's data.
    m_fixture->writeScenario(scenario({area, channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    m_host = std::make_unique<QWidget>();
    // Away from the screen's corner, so tips above a button keep their place.
    m_host->setGeometry(400, 200, 220, 700);
    auto *container = new ContentContainerWidget(kScene, area.value("channelId").toString(), &store, m_host.get());
    m_host->show();
    return container;
}

// Builds a single tile without a ContentContainerWidget around it. Nothing here reacts to the
// tile's selection signal, so a test sets the selected state by hand.
ContentItemWidget *TestContentAreas::openTile(const QJsonObject &source)
{
    m_fixture->writeScenario(scenario({channel("a", {source}), channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    SourceData data;
    // The data comes back out of the store, so the tile gets what the store read from the scenario
    // and not a hand-made copy.
    store.getSourceData(kScene, "a", source.value("sourceId").toString(), data);
    m_host = std::make_unique<QWidget>();
    auto *tile = new ContentItemWidget(kScene, "a", data, &store, m_host.get());
    m_host->resize(200, 150);
    m_host->show();
    return tile;
}

void TestContentAreas::loadingSelectsTheStoredSource_data()
{
    QTest::addColumn<QString>("sourceSel");
    // Serves both as the expected signal count and, when not zero, as the switch for checking the
    // signals' arguments.
    QTest::addColumn<int>("emitted");
    QTest::newRow("stored source") << "s2" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("names no source") << "gone" << 0;
}

void TestContentAreas::loadingSelectsTheStoredSource()
{
    QFETCH(QString, sourceSel);
    QFETCH(int, emitted);
    ContentContainerWidget *area = openArea(channel("a", sources(ids(3)), sourceSel));
    // Tiles are built on the first unfolding, not by the constructor. The spies below start after
    // this point and so count only what the unfolding emits.
    QVERIFY(area->contentItems().isEmpty());
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    QSignalSpy thumb(BridgeConnector::getInstance(), &BridgeConnector::signalRequestSourceThumb);
    area->setSourcesFolded(false);
    QCOMPARE(area->contentItems().size(), 3);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(thumb.count(), emitted);
    if (emitted) {
        // The arguments are scene, area, source, direction and a last value that stays -1 in these
        // tests. Loading reports direction 0, the same as a step down.
        QCOMPARE(changed.first(), QVariantList({kScene, "a", "s2", 0, -1}));
        QCOMPARE(thumb.first(), QVariantList({"a", "s2"}));
        QCOMPARE(selectedId(area), QString("s2"));
    } else {
        QCOMPARE(selectedId(area), QString());
    }
    // Loading does not repair a stale selection: with "gone" nothing is selected on screen, yet
    // the store still says "gone".
    QCOMPARE(storedSourceSel(m_fixture->store(), "a"), sourceSel);
}

// Each row starts at s2 of s1 to s3. Moving up to s1 reports direction 1 and moving down to s3
// reports 0, whether the move came from a click or from a step.
void TestContentAreas::selectionSteps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("direction");
    QTest::newRow("again") << "select s2" << "s2" << -1;
    QTest::newRow("again with a page") << "page s2" << "s2" << -1;
    QTest::newRow("above") << "select s1" << "s1" << 1;
    QTest::newRow("below") << "select s3" << "s3" << 0;
    QTest::newRow("next") << "next" << "s3" << 0;
    QTest::newRow("previous") << "previous" << "s1" << 1;
    QTest::newRow("unknown id") << "select nope" << "s2" << -1;
}

// direction -1: nothing is written or emitted.
void TestContentAreas::selectionSteps()
{
    QFETCH(QString, step);
    QFETCH(QString, selected);
    QFETCH(int, direction);
    ContentContainerWidget *area = openArea(channel("a", sources(ids(3)), "s2"));
    area->setSourcesFolded(false);
    // Created after the unfolding, because loading the stored s2 emits this signal once as well.
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    // A one-word step such as "next" gives a list of one; words.last() is used as an id only in
    // the two-word steps "select s1" and "page s2".
    const QStringList words = step.split(' ');
    if (words.first() == "select")
        area->slotSourceSelected(words.last());
    else if (words.first() == "page")
        area->slotSourceSelectedByPage(words.last(), 3);
    else if (words.first() == "next")
        area->selectNextSource();
    else
        area->selectPreviousSource();
    QCOMPARE(selectedId(area), selected);
    QCOMPARE(changed.count(), direction < 0 ? 0 : 1);
    if (direction >= 0)
        QCOMPARE(changed.first(), QVariantList({kScene, "a", selected, direction, -1}));
    // For the unknown id both the widget and the store must still hold s2, so a bad id neither
    // clears nor replaces the selection.
    QCOMPARE(storedSourceSel(m_fixture->store(), "a"), selected);

    // No wrap-around at either end.
    area->slotSourceSelected("s3");
    changed.clear();
    area->selectNextSource();
    area->slotSourceSelected("s1");
    changed.clear();
    area->selectPreviousSource();
    QCOMPARE(changed.count(), 0);
}

// The two directions treat a selection that names no source differently. Next does nothing with
// "gone", while previous goes to the last source, s3, both for "gone" and for an empty selection.
// A refused step is marked by direction -1.
void TestContentAreas::stepsOnTheModelWhileNeverBuilt_data()
{
    QTest::addColumn<QString>("sourceSel");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("direction");
    QTest::newRow("next") << "s2" << true << "s3" << 0;
    QTest::newRow("next at the last") << "s3" << true << "" << -1;
    QTest::newRow("next with a stale selection") << "gone" << true << "" << -1;
    QTest::newRow("previous") << "s2" << false << "s1" << 1;
    QTest::newRow("previous at the first") << "s1" << false << "" << -1;
    QTest::newRow("previous with a stale selection") << "gone" << false << "s3" << 1;
    QTest::newRow("previous with none") << "" << false << "s3" << 1;
}

void TestContentAreas::stepsOnTheModelWhileNeverBuilt()
{
    QFETCH(QString, sourceSel);
    QFETCH(bool, next);
    QFETCH(QString, selected);
    QFETCH(int, direction);
    ContentContainerWidget *area = openArea(channel("a", sources(ids(3)), sourceSel));
    // The area is never unfolded here, so the step has to work out the neighbour from the stored
    // source list.
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    next ? area->selectNextSource() : area->selectPreviousSource();
    // Stepping must not build the tiles as a side effect.
    QVERIFY(area->contentItems().isEmpty());
    QCOMPARE(changed.count(), direction < 0 ? 0 : 1);
    if (direction >= 0) {
        QCOMPARE(changed.first(), QVariantList({kScene, "a", selected, direction, -1}));
        QCOMPARE(storedSourceSel(m_fixture->store(), "a"), selected);
    } else {
        // A refused step leaves the stored value as it was, even when that value is stale.
        QCOMPARE(storedSourceSel(m_fixture->store(), "a"), sourceSel);
    }
}

// When the selected source goes, the one after it takes over, or the one before it if it was last.
// Of s1, s2, s3, removing s2 selects s3 and removing s3 selects s2. Removing another source leaves
// the selection alone.
void TestContentAreas::removalSelectsANeighbour_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("current in the middle") << 3 << "s2" << "s2" << "s3";
    QTest::newRow("current is last") << 3 << "s3" << "s3" << "s2";
    QTest::newRow("only tile") << 1 << "s1" << "s1" << "";
    QTest::newRow("not current") << 3 << "s2" << "s1" << "s2";
}

void TestContentAreas::removalSelectsANeighbour()
{
    QFETCH(int, count);
    QFETCH(QString, current);
    QFETCH(QString, removed);
    QFETCH(QString, selected);
    ContentContainerWidget *area = openArea(channel("a", sources(ids(count)), current));
    area->setSourcesFolded(false);
    QSignalSpy cleared(BridgeConnector::getInstance(), &BridgeConnector::signalClearChannelSource);
    QSignalSpy changed(BridgeConnector::getInstance(), &BridgeConnector::signalSourceChanged);
    area->slotDeleteSource(removed);
    QCOMPARE(area->contentItems().size(), count - 1);
    QCOMPARE(selectedId(area), selected);
    QCOMPARE(storedSourceSel(m_fixture->store(), "a"), selected);
    // The clear signal goes out whenever the selected source is removed, even if a neighbour takes
    // over. Removing s2 of three gives one clear and one change; removing the only tile gives a
    // clear and no change; removing s1 while s2 is selected gives neither.
    QCOMPARE(cleared.count(), removed == current ? 1 : 0);
    QCOMPARE(changed.count(), removed == current && !selected.isEmpty() ? 1 : 0);
    SourceData gone;
    // The source has to be gone from the store too, not just from the strip.
    QVERIFY(!m_fixture->store().getSourceData(kScene, "a", removed, gone));
}

// A running card takes a place like a tile: 99 + 1 = 100 closes the add button. A failed card
// takes none, so 99 + 0 leaves it open.
void TestContentAreas::pendingCardsCountTowardsTheLimit_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("addEnabled");
    QTest::newRow("99 tiles and a pending card") << false << false;
    QTest::newRow("99 tiles and a failed card") << true << true;
}

void TestContentAreas::pendingCardsCountTowardsTheLimit()
{
    QFETCH(bool, failed);
    QFETCH(bool, addEnabled);
    m_fixture->writeScenario(scenario({channel("a", sources(ids(99))), channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    // A picture download that never gets an answer keeps its card running.
    SilentHttpServer server;
    TransitionData record;
    record.md5 = transferKey("doc");
    record.fileType = 16;
    record.filePath = server.url("report.webp");
    record.name = QStringLiteral("report");
    record.suffix = QStringLiteral("webp");
    // The record is stored before the area exists, so the card comes from restoring it and not
    // from a transfer started in the area.
    QVERIFY(store.addTransitionData(kScene, "a", record));
    // Marked after the record is added and before the area is built, so the area meets the failed
    // state when it restores the card.
    if (failed)
        store.transitionFailed(kScene, "a", record.md5);
    m_host = std::make_unique<QWidget>();
    auto *area = new ContentContainerWidget(kScene, "a", &store, m_host.get());
    // The card appears some time after construction, so the test waits for it before it looks at
    // the tiles and the button.
    QTRY_COMPARE(area->transitionNodes().size(), 1);
    QCOMPARE(area->contentItems().size(), 99);
    // A failed card is still among transitionNodes(), where the size is 1 in both rows; only this
    // count tells the two apart.
    QCOMPARE(area->pendingTransferCount(), failed ? 0 : 1);
    QCOMPARE(area->findChild<QPushButton *>("addButton")->isEnabled(), addEnabled);
}

// Cards come back after the tiles, from the last record to the first, while
// the area stays folded.
void TestContentAreas::pendingTransfersComeBack()
{
    m_fixture->writeScenario(scenario({channel("a", sources({"s1"}), "s1"), channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    // The pending file is a picture download that never gets an answer.
    SilentHttpServer server;
    const QString pending = transferKey("pending");
    // The md5 doubles as the name, so each record can be recognised later by its key alone.
    const auto record = [](const QString &md5) {
        TransitionData data;
        data.md5 = md5;
        data.fileType = 4;
        data.name = md5;
        return data;
    };
    TransitionData download = record(pending);
    download.fileType = 16;
    download.filePath = server.url("pending.webp");
    QVERIFY(store.addTransitionData(kScene, "a", download));
    // Together with the download above, the stored order is pending, failed, finished. The
    // positions checked below depend on it.
    for (const QString &md5 : QStringList({"failed", "finished"}))
        QVERIFY(store.addTransitionData(kScene, "a", record(md5)));
    store.transitionFailed(kScene, "a", "failed");
    // The finished transfer already has a files-in-use record under its md5. On restoring, that
    // makes it a tile instead of a card.
    UsingFileInfo ready;
    ready.md5 = QStringLiteral("finished");
    ready.name = QStringLiteral("notes");
    ready.ext = QStringLiteral("pdf");
    ready.fileType = 4;
    ready.pageCount = 3;
    QVERIFY(m_fixture->files().addUsingFileInfo(ready));

    m_host = std::make_unique<QWidget>();
    auto *area = new ContentContainerWidget(kScene, "a", &store, m_host.get());
    // Right after construction there are no cards yet; restoring them is left to a later turn of
    // the event loop.
    QVERIFY(area->transitionNodes().isEmpty());
    QTRY_COMPARE(area->transitionNodes().size(), 2);
    // Read from last to first, the records are finished, failed, pending. Finished becomes a tile,
    // which leaves failed at 0 and pending at 1.
    QCOMPARE(area->transitionNodes().at(0)->md5(), QString("failed"));
    QCOMPARE(area->transitionNodes().at(0)->transitionState(), int(TransitionState::Failed));
    QCOMPARE(area->transitionNodes().at(1)->md5(), pending);
    QVERIFY(area->transitionNodes().at(1)->isInTransfer());
    // The stored s1 and the tile made from the finished transfer, which is appended at the end.
    QCOMPARE(area->contentItems().size(), 2);
    const SourceData added = area->contentItems().last()->sourceData();
    QCOMPARE(added.md5, QString("finished"));
    QCOMPARE(added.type, int(SourceType::MultiPageDocument));
    ChannelData channel;
    store.getChannelData(kScene, "a", channel);
    // The store follows the change: of three transfer records the finished one is dropped, leaving
    // two, and the sources grow from one to two.
    QCOMPARE(channel.transitions.size(), 2);
    QCOMPARE(channel.sources.size(), 2);
}

// Tracking does not follow from a changed name. White space alone keeps the name "Area a" but
// still counts as one operation, while an empty editor counts as none. The long row types the 21
// letters a to u, of which the first 20, up to t, are kept.
void TestContentAreas::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("tracked");
    QTest::newRow("new name") << "Slides" << "Slides" << 1;
    QTest::newRow("trimmed") << "  Slides  " << "Slides" << 1;
    QTest::newRow("21st character refused") << "abcdefghijklmnopqrstu" << "abcdefghijklmnopqrst" << 1;
    QTest::newRow("white space only") << "   " << "Area a" << 1;
    QTest::newRow("empty") << "" << "Area a" << 0;
    QTest::newRow("markup stays text") << "<b>bold</b>" << "<b>bold</b>" << 1;
}

void TestContentAreas::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, tracked);
    ContentContainerWidget *area = openArea(channel("a"));
    ContentTagWidget *header = area->tagWidget();
    auto *field = header->findChild<QLineEdit *>("EditName");
    // A double click on the name field opens a second QLineEdit under the header, and the typing
    // goes into that one.
    QTest::mouseDClick(field, Qt::LeftButton);
    QLineEdit *editor = nullptr;
    // The editor is found by exclusion: it is the line edit under the header that is not the named
    // field.
    for (QLineEdit *edit : header->findChildren<QLineEdit *>()) {
        if (edit != field)
            editor = edit;
    }
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("Area a"));
    QSignalSpy track(BridgeConnector::getInstance(), &BridgeConnector::signalTrackChannelOperation);
    // The editor opens with the current name in it, so that is deleted first. In the "empty" row
    // no key follows, and Return then ends the edit on an empty text.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    // The header's name and the text its field shows are checked separately, since either could be
    // left behind after the edit.
    QCOMPARE(header->name(), stored);
    QCOMPARE(track.count(), tracked);
    QCOMPARE(field->text(), stored);
    // What the file holds is what a restart shows.
    const QJsonObject scene = m_fixture->savedScenario().value("scenes").toArray().at(0).toObject();
    QCOMPARE(scene.value("channels").toArray().at(0).toObject().value("name").toString(), stored);
}

void TestContentAreas::renameEndsOnOutsidePressNotOnEscape()
{
    ContentContainerWidget *area = openArea(channel("a"));
    m_host->activateWindow();
    // Waits until the window is active and fails here if that never happens, so the later checks
    // on the editor start from a known state.
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    ContentTagWidget *header = area->tagWidget();
    auto *field = header->findChild<QLineEdit *>("EditName");
    QTest::mouseDClick(field, Qt::LeftButton);
    // The editor is deleted when the edit ends. QPointer turns null at that moment, so the checks
    // below can test it without touching a dead object.
    QPointer<QLineEdit> editor;
    for (QLineEdit *edit : header->findChildren<QLineEdit *>()) {
        if (edit != field)
            editor = edit;
    }
    QVERIFY(editor);
    editor->setText(QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(editor && editor->isVisible());

    // A press inside the editor belongs to the edit and must not end it.
    emit BridgeConnector::getInstance()->signalAppMousePressed(editor->mapToGlobal(QPoint(2, 2)));
    QVERIFY(editor && editor->isVisible());
    // This point lies 50 pixels left of the header and so outside the editor. Such a press ends
    // the edit and keeps the typed name.
    emit BridgeConnector::getInstance()->signalAppMousePressed(header->mapToGlobal(QPoint(-50, 300)));
    // The deletion may come only with a later event, so the test waits for the pointer to turn
    // null.
    QTRY_VERIFY(!editor);
    QCOMPARE(header->name(), QString("Renamed"));
}

void TestContentAreas::visibilityHotKeyTogglesAndStores()
{
    m_fixture->writeScenario(scenario(areas({"a", "bg"}), 0));
    m_host = std::make_unique<QWidget>();
    // The whole panel is needed here, because the signal names no area and something has to decide
    // which one is current. It turns out to be the first, "a".
    auto *panel = new ContentManagerWidget(&m_fixture->open(), m_host.get());
    QSignalSpy visibility(BridgeConnector::getInstance(), &BridgeConnector::signalChannelVisibilityChanged);
    auto *button = panel->containers().first()->findChild<QPushButton *>("visibleButton");
    QVERIFY(button->isChecked());
    emit BridgeConnector::getInstance()->signalSwitchCurrentChannelVisibility();
    QVERIFY(!button->isChecked());
    emit BridgeConnector::getInstance()->signalSwitchCurrentChannelVisibility();
    QVERIFY(button->isChecked());
    // Two toggles end where they began, so the final state alone would also fit a hot key that
    // does nothing. The two signals, false and then true, show that both took effect.
    QCOMPARE(visibility.count(), 2);
    QCOMPARE(visibility.at(0), QVariantList({kScene, "a", false}));
    QCOMPARE(visibility.at(1), QVariantList({kScene, "a", true}));
    ChannelData channel;
    m_fixture->store().getChannelData(kScene, "a", channel);
    QVERIFY(channel.visible);
}

// The hot key is put after the text and a space. Without a hot key that space stays, which is why
// the last row expects "Show Area " with a blank at the end.
void TestContentAreas::visibilityTipCarriesTheHotKey_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("hotKey");
    QTest::addColumn<QString>("text");
    QTest::newRow("shown area") << true << "Ctrl+Shift+H" << "Hide Area Ctrl+Shift+H";
    QTest::newRow("hidden area") << false << "F7" << "Show Area F7";
    QTest::newRow("no hot key") << false << "" << "Show Area ";
}

void TestContentAreas::visibilityTipCarriesTheHotKey()
{
    QFETCH(bool, visible);
    QFETCH(QString, hotKey);
    QFETCH(QString, text);
    SettingsDataManager::Instance()->setChannelVisibleHotkey(hotKey);
    ContentContainerWidget *area = openArea(channel("a"));
    area->setChannelVisibleState(visible);
    // The tip belongs to one of the header's operation buttons, so these have to be shown before
    // it can be hovered.
    area->tagWidget()->setOperationButtonsVisible(true);
    auto *button = area->findChild<QPushButton *>("visibleButton");
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QCursor::setPos(button->mapToGlobal(QPoint(9, 9)));
    // The Enter event is sent by hand, with the cursor already placed on the button, so the test
    // does not rely on the platform to report the move.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QCustomToolTip *tip = QCustomToolTip::instance();
    QTRY_VERIFY(tip->isVisible());
    QCOMPARE(tip->findChild<QLabel *>()->text(), text);
}

void TestContentAreas::clicksOnTheTile()
{
    ContentItemWidget *tile = openTile(source("s1", SourceType::Picture, 5));
    QSignalSpy selected(tile, &ContentItemWidget::signalSourceSelected);
    auto *node = tile->findChild<CustomImageNodeWidget *>("thumbNode");
    auto *chip = tile->findChild<ContentItemTagWidget *>();
    click(node);
    click(chip, QPoint(30, 10));
    // Picture and name chip both ask for the selection. The tile does not mark itself as selected,
    // so the second click still counts.
    QCOMPARE(selected.count(), 2);
    tile->setSelectedState(true);
    click(node);
    click(chip, QPoint(30, 10));
    // On a selected tile only one of the two clicks still sends the signal, which takes the count
    // from 2 to 3.
    QCOMPARE(selected.count(), 3);
    tile->setSelectedState(false);
    QTest::mousePress(chip, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    // A release one full drag distance away from the press is a drag and not a click. With a
    // distance of 10 the release is at x = 40, and the count stays at 3.
    QTest::mouseRelease(chip, Qt::LeftButton, Qt::NoModifier, QPoint(30 + QApplication::startDragDistance(), 10));
    QCOMPARE(selected.count(), 3);
}

// The last column names the settings window that is asked for; an empty text means that neither
// signal may be sent.
void TestContentAreas::settingsRequestByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("request");
    QTest::newRow("local camera") << int(SourceType::LocalCamera) << 0 << "camera";
    QTest::newRow("video") << int(SourceType::Video) << 7 << "av";
    QTest::newRow("audio") << int(SourceType::Audio) << 6 << "av";
    QTest::newRow("IP camera") << int(SourceType::NetworkCamera) << 0 << "";
    QTest::newRow("picture") << int(SourceType::Picture) << 5 << "";
    QTest::newRow("document") << int(SourceType::MultiPageDocument) << 4 << "";
}

void TestContentAreas::settingsRequestByKind()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(QString, request);
    ContentItemWidget *tile = openTile(source("s1", type, fileType));
    BridgeConnector *hub = BridgeConnector::getInstance();
    // The value -1, -1 stands for "signal not received". It has to differ from 0, 0, which is the
    // point the camera request really carries.
    QPoint cameraPoint(-1, -1);
    QPoint avPoint(-1, -1);
    QMetaObject::Connection camera = connect(hub, &BridgeConnector::signalShowCameraSourceSetWindow, this,
                                             [&](QString, QString, QString, QPoint &at) { cameraPoint = at; });
    QMetaObject::Connection av = connect(hub, &BridgeConnector::signalShowAVSettingWindow, this,
                                         [&](QString, QString, QString, QPoint &at) { avPoint = at; });
    // The slot is called by name through the meta object. Tile and test share a thread, so both
    // lambdas have run by the time the call returns.
    QMetaObject::invokeMethod(tile, "slotShowSettings");
    // The lambdas hold references to local variables, while the hub and this object live on.
    // Disconnecting before the checks, which may return early, keeps a later signal from writing
    // to variables that no longer exist.
    disconnect(camera);
    disconnect(av);
    QCOMPARE(cameraPoint, request == "camera" ? QPoint(0, 0) : QPoint(-1, -1));
    // The audio and video window is placed at the tile's top right corner in screen coordinates;
    // the camera window gets no such point.
    QCOMPARE(avPoint, request == "av" ? tile->mapToGlobal(QPoint(tile->width(), 0)) : QPoint(-1, -1));
}

// A position with 1000 ms or less to go is saved as 0, so the medium starts over next time. Of
// 60000, 58999 leaves 1001 and is kept, while 59000 leaves 1000 and is dropped. A duration of 0
// leaves nothing to go, so 5000 becomes 0 as well.
void TestContentAreas::savedPositionEndRule_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("saved");
    QTest::newRow("middle") << 60000 << 30000 << qint64(30000);
    QTest::newRow("1001 ms before the end") << 60000 << 58999 << qint64(58999);
    QTest::newRow("1000 ms before the end") << 60000 << 59000 << qint64(0);
    QTest::newRow("no duration yet") << 0 << 5000 << qint64(0);
    QTest::newRow("negative") << 60000 << -20 << qint64(0);
}

void TestContentAreas::savedPositionEndRule()
{
    QFETCH(int, duration);
    QFETCH(int, position);
    QFETCH(qint64, saved);
    ContentItemWidget *tile = openTile(source("s1", SourceType::Video, 7));
    BridgeConnector *hub = BridgeConnector::getInstance();
    emit hub->signalUpdateMediaDuration("s1", duration);
    emit hub->signalUpdateMediaSliderValue("other", 1234);
    emit hub->signalUpdateMediaSliderValue("s1", position);
    // This call writes the position to the store, where the lines below read it back.
    tile->saveSourceStatus();
    SourceData stored;
    QVERIFY(m_fixture->store().getSourceData(kScene, "a", "s1", stored));
    QCOMPARE(stored.mediaPosition, saved);
}

// Both Chinese variants share the "cn" pictures, and a language without pictures of its own gets
// the "en" ones.
void TestContentAreas::lostPictureByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("zh") << "zh" << "cn";
    QTest::newRow("zh-tw") << "zh-tw" << "cn";
    QTest::newRow("en") << "en" << "en";
    QTest::newRow("other language falls back to en") << "de" << "en";
}

void TestContentAreas::lostPictureByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, suffix);
    // Set before the tile is built, so its first picture already follows the language.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    ContentItemWidget *tile = openTile(source("cam", SourceType::NetworkCamera));
    auto *node = tile->findChild<CustomImageNodeWidget *>("thumbNode");
    const QString folder = QStringLiteral(":/res/resources/newui/spec/");
    QTRY_COMPARE(node->imagePath(), folder + "camera_" + suffix + ".png");

    // Source ids are compared with case: "CAM" must not mark the camera "cam" as lost.
    emit BridgeConnector::getInstance()->signalWebCameraStateChanged(kScene, "a", "CAM", true);
    QVERIFY(!tile->isLost());
    emit BridgeConnector::getInstance()->signalWebCameraStateChanged(kScene, "a", "cam", true);
    QVERIFY(tile->isLost());
    QCOMPARE(node->imagePath(), folder + "camera_lost_" + suffix + ".png");
    // A path alone proves little; this makes sure that the picture behind it could be loaded.
    QVERIFY(!node->currentImage().isNull());

    // A live picture does not cover the lost one.
    const QImage before = node->currentImage();
    QImage frame(320, 180, QImage::Format_RGB32);
    frame.fill(Qt::red);
    emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail("cam", frame);
    QCOMPARE(node->currentImage(), before);
    // Once the camera is back, the same frame that was ignored a moment ago is accepted.
    emit BridgeConnector::getInstance()->signalWebCameraStateChanged(kScene, "a", "cam", false);
    emit BridgeConnector::getInstance()->signalUpdateSourceThumbnail("cam", frame);
    QCOMPARE(node->currentImage().pixelColor(78, 44), QColor(Qt::red));
}

// The bar is 14 wide with the delete button alone and 34 with a second button beside it. For
// mirrors the second button depends on the air setting, but a shared window has none even with
// that setting on. Kind 42 is unknown: it has an empty icon key, yet can still be deleted.
void TestContentAreas::chipButtonsByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("airSettings");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QString>("icon");
    QTest::newRow("camera") << int(SourceType::LocalCamera) << 0 << false << "settings delete" << 34 << "camera";
    QTest::newRow("video of any file kind") << int(SourceType::Video) << 14 << false << "settings delete" << 34
                                            << "video";
    QTest::newRow("multi-page document") << int(SourceType::MultiPageDocument) << 4 << false << "pages delete"
                                         << 34 << "pdf";
    QTest::newRow("mirror with settings") << int(SourceType::AirPlayMirror) << 0 << true << "settings delete" << 34
                                          << "air";
    QTest::newRow("mirror without") << int(SourceType::AndroidMirror) << 0 << false << "delete" << 14 << "air";
    QTest::newRow("window share") << int(SourceType::SharedWindow) << 0 << true << "delete" << 14 << "screen";
    QTest::newRow("IP camera") << int(SourceType::NetworkCamera) << 0 << false << "delete" << 14 << "ipcamera";
    QTest::newRow("animated picture") << int(SourceType::AnimatedPicture) << 16 << false << "delete" << 14
                                      << "image";
    QTest::newRow("unknown kind") << 42 << 13 << false << "delete" << 14 << "";
}

void TestContentAreas::chipButtonsByKind()
{
    QFETCH(int, type);
    QFETCH(int, fileType);
    QFETCH(bool, airSettings);
    QFETCH(QString, buttons);
    QFETCH(int, barWidth);
    QFETCH(QString, icon);
    // Set before the chip is built, so that its buttons are chosen under this row's setting.
    SettingsDataManager::Instance()->setEnableAirSettings(airSettings);
    m_host = std::make_unique<QWidget>();
    // Has to exist before the chip, because the warning about an unknown kind may come while the
    // chip is being built.
    MessageCapture log;
    auto *chip = new ContentItemTagWidget(type, fileType, QStringLiteral("name"), QString(), m_host.get());
    m_host->show();
    QCOMPARE(log.count("source type or file type unexpected!"), icon.isEmpty() ? 1 : 0);
    QCOMPARE(ContentItemTagWidget::iconKey(type, fileType), icon);
    chip->setOperationWidgetVisible(true);
    QStringList shown;
    // The loop fixes the order of the names, so the expected texts in the table must list pages,
    // settings and delete in that order.
    for (const char *name : {"pages", "settings", "delete"}) {
        auto *button = chip->findChild<QPushButton *>(QString::fromLatin1(name) + "Button");
        // A button that does not exist and one that is hidden count the same. isVisible() is also
        // false while the parent is hidden, which is why the host is shown first.
        if (button && button->isVisible())
            shown << QString::fromLatin1(name);
    }
    QCOMPARE(shown.join(' '), buttons);
    QCOMPARE(chip->findChild<QWidget *>("operationBar")->width(), barWidth);
}

void TestContentAreas::chipShowsNamesAsText()
{
    m_host = std::make_unique<QWidget>();
    auto *chip = new ContentItemTagWidget(SourceType::Picture, 5, QStringLiteral("<img src=x>"), QStringLiteral("png"),
                                          m_host.get());
    m_host->show();
    auto *label = chip->findChild<QLabel *>("nameLabel");
    QTRY_COMPARE(label->text(), QString("<img src=x>.png"));
    // By default a QLabel guesses the format and would render a name like this as markup. Plain
    // text makes it show the characters as they are.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// In the first row the record names the outside folder directly. In the second the path looks as
// if it were inside the cache, but its folder is a link that leads out, so comparing path texts
// would not be enough.
void TestContentAreas::deletedAreaReleasesOnlyInsideTheCache_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("path outside the cache") << false;
    QTest::newRow("link out of the cache") << true;
}

// The files-in-use record is the only way to stored copies: a record that
// points outside the user's cache folder loses the record, never the file.
void TestContentAreas::deletedAreaReleasesOnlyInsideTheCache()
{
    QFETCH(bool, throughLink);
    QTemporaryDir outside;
    const QString victim = outside.filePath("keep.png");
    ScenarioFixture::writeFile(victim, "precious");
    QJsonObject picture = source("p1", SourceType::Picture, 5);
    // The md5 ties the source to the files-in-use record below; deleting the area looks for the
    // stored copy through this key.
    picture["md5"] = QStringLiteral("outside-key");
    m_fixture->writeScenario(scenario({channel("a", {picture}, "p1"), channel("bg", {}, {}, 0)}, 0));
    EpisodeInfoManager &store = m_fixture->open();
    QString stored = victim;
    QString folder = outside.path();
    if (throughLink) {
        folder = m_fixture->cacheDir() + "/channelcontent/outside-key";
        // Only the parent folder is made. The last part of the path has to stay free, because the
        // link takes that name.
        QVERIFY(QDir().mkpath(m_fixture->cacheDir() + "/channelcontent"));
        QVERIFY(QFile::link(outside.path(), folder));
        stored = folder + "/keep.png";
    }
    UsingFileInfo record;
    record.md5 = QStringLiteral("outside-key");
    record.name = QStringLiteral("keep");
    record.ext = QStringLiteral("png");
    record.description = stored;
    record.fileType = 5;
    record.contentFolder = folder;
    QVERIFY(m_fixture->files().addUsingFileInfo(record));

    m_host = std::make_unique<QWidget>();
    // The panel carries out the delete signal sent below. The host owns it, so no pointer is kept.
    new ContentManagerWidget(&store, m_host.get());
    emit BridgeConnector::getInstance()->signalDeleteChannel2(kScene, "a");
    QVERIFY(!m_fixture->files().containsFile("outside-key"));
    // Read through the real path and not through the link, so the check holds even if the link
    // itself has been removed.
    QCOMPARE(ScenarioFixture::readFile(victim), QByteArray("precious"));
    QVERIFY(QFileInfo::exists(outside.path()));
    QCOMPARE(channelIds(store), QStringList({"bg"}));
    // Removing a link leaves its target alone, and in the row without a link the call just fails.
    // The temporary folder goes at the end of the test, and no link to it should stay in the
    // cache.
    QFile::remove(m_fixture->cacheDir() + "/channelcontent/outside-key");
}

OCUVI_TEST_CLASS(TestContentAreas)
#include "tst_contentareas.moc"
