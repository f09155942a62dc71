// The earlier interface's camera channel dialog over the older store: its
// beauty page (stored values shown silently, drags and typed values, the
// validator, the wheel, the sticker grid and its choice, a channel the store
// lacks) and the dialog (page buttons, closing on deactivation unless a file
// dialog is open, the "ChannelSetting" report).
#include "studiodesk/BridgeConnector.h"
#include "studiodesk/cameraset/BeautySettingWidget.h"
#include "studiodesk/cameraset/CameraSetBackgroundStore.h"
#include "studiodesk/cameraset/CameraSettingDialog.h"
#include "capture/CSaTrack.h"
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/cameradialog/PropertyBackgroundTiles.h"
#include "studiodesk/channelmanager/PropertySettingWidget.h"

#include "CameraPictureFolders.h"
#include "OlderSceneFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QValidator>
#include <QWheelEvent>
#include <QtTest>

// The dynamic sticker tiles of the beautify page and the selected one.
class BeautyPageTestAccess
{
public:
    // A reference into the page, valid only while the page lives.
    static const CameraSetTileGrid &stickerTiles(const BeautySettingWidget &page) { return page.m_stickerTiles; }
    // Counts tiles, not stickers: 0 is the tile for no sticker, the first sticker is 1, and -1
    // means that no tile matches the stored one.
    static int currentStickerIndex(const BeautySettingWidget &page) { return page.m_iCurStickerIndex; }
};

namespace {

using BeautyKind = BeautySettingWidget::BeautyRowKind;

// The place of a tile in the grid, with the column as x and the row as y. A tile that is not in
// the layout gives (-1, -1), because the starting values are left as they are.
QPoint stickerCell(const CameraSetTileGrid &grid, int position)
{
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid.layout()->getItemPosition(grid.layout()->indexOf(grid.at(position)), &row, &column, &rowSpan, &columnSpan);
    return QPoint(column, row);
}

void clickNode(CustomImageNodeWidget *tile)
{
    QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
}

// Every beauty announcement on the hub, with what the store held then.
struct BeautyLog
{
    // The handlers run inside the emission, so what they read from the store is its state at that
    // very moment. That is how the tests see that a value is announced before it is stored. The
    // guard is the context of each connection, so all of them end with the log.
    BeautyLog(OlderScene &older, int channelIndex) : scene(older), channel(channelIndex)
    {
        BridgeConnector *hub = BridgeConnector::getInstance();
        QObject::connect(hub, &BridgeConnector::signalGridingValueChanged, &guard, [this](int, int, int v) {
            lines << QStringLiteral("smooth %1 stored %2").arg(v).arg(scene.channel(channel).beautySettings.grinding);
        });
        QObject::connect(hub, &BridgeConnector::signalWhitenValueChanged, &guard,
                         [this](int, int, int v) { lines << QStringLiteral("white %1").arg(v); });
        QObject::connect(hub, &BridgeConnector::signalThinFaceValueChanged, &guard,
                         [this](int, int, int v) { lines << QStringLiteral("slim %1").arg(v); });
        // File names replace full paths, so the lines do not depend on where the test folders lie.
        // An empty choice leaves an empty name and therefore two spaces after "sticker".
        QObject::connect(hub, &BridgeConnector::signalDynamicStickerChanged, &guard, [this](int, int, QString p) {
            lines << QStringLiteral("sticker %1 stored %2")
                         .arg(QFileInfo(p).fileName(),
                              QFileInfo(scene.channel(channel).beautySettings.dynamicStickerSel).fileName());
        });
    }
    // Held by reference, so the scene has to be declared before the log and outlive it.
    OlderScene &scene;
    const int channel;
    QObject guard;
    QStringList lines;
};

} // namespace

class TestOlderCameraDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beautyLoads_data();
    void beautyLoads();
    void beautyEdits();
    void beautyValidator_data();
    void beautyValidator();
    void beautyStickers();
    void beautyWithoutChannel();
    void dialogPages();
    void dialogClosing();
    void dialogReports();
    void cleanupTestCase() { m_pictures.reset(); }

private:
    std::unique_ptr<PictureFolders> m_pictures;
    QStringList m_stickers;
};

// Six stickers: seven tiles in three rows, sorted by character code.
void TestOlderCameraDialog::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_pictures = std::make_unique<PictureFolders>();
    // The names mix upper and lower case, four file types and a subfolder. All six must be found,
    // and "Z.png" must sort before "a.svg" because capital letters have the lower codes.
    m_pictures->stickers({QStringLiteral("b.png"), QStringLiteral("Z.png"), QStringLiteral("a.svg"),
                          QStringLiteral("deep/c.png"), QStringLiteral("e.jpg"), QStringLiteral("f.bmp")});
    m_stickers =
        CameraSetBackgroundStore::sortedPictures(m_pictures->app + QStringLiteral("/stickers/dynamicstickers"));
    QCOMPARE(m_stickers.size(), 6);
}

void TestOlderCameraDialog::beautyLoads_data()
{
    QTest::addColumn<int>("grinding");
    QTest::addColumn<int>("whiten");
    QTest::addColumn<QString>("sticker");
    QTest::addColumn<int>("shownGrinding");
    QTest::addColumn<int>("shownWhiten");
    QTest::addColumn<int>("tile");
    // Tile 0 stands for no sticker and the sorted files follow: Z.png is 1, a.svg 2 and b.png 3.
    QTest::newRow("stored") << 35 << 0 << "b.png" << 35 << 0 << 3;
    // A stored path that differs only in case still finds its tile.
    QTest::newRow("other case") << 100 << 1 << "B.PNG" << 100 << 1 << 3;
    // Values beyond 0 to 100 are shown at the nearest end, and an empty path selects tile 0.
    QTest::newRow("out of range") << 400 << -5 << "" << 100 << 0 << 0;
    // A sticker whose file is missing selects no tile, not even the one for no sticker.
    QTest::newRow("sticker gone") << 7 << 8 << "gone.png" << 7 << 8 << -1;
}

// Opening shows what is stored and sends and stores nothing.
void TestOlderCameraDialog::beautyLoads()
{
    QFETCH(int, grinding);
    QFETCH(int, whiten);
    QFETCH(QString, sticker);
    QFETCH(int, shownGrinding);
    QFETCH(int, shownWhiten);
    QFETCH(int, tile);
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    // Written straight into the store, past the page and the hub, so the values are in place
    // before anything listens.
    BeautySettings &beauty = scene.stored(0).beautySettings;
    beauty.grinding = grinding;
    beauty.whiten = whiten;
    beauty.thinface = 80;
    // An empty name stays empty; with the folder put in front it would mean a missing file instead
    // of no sticker.
    beauty.dynamicStickerSel =
        sticker.isEmpty() ? sticker : m_pictures->app + QStringLiteral("/stickers/dynamicstickers/") + sticker;
    // Attached before the page is built, so that an announcement made by its constructor would be
    // caught.
    BeautyLog log(scene, 0);
    BeautySettingWidget page(scene.index, 0);
    QCOMPARE(page.slider(BeautyKind::Smooth)->value(), shownGrinding);
    QCOMPARE(page.valueBox(BeautyKind::Smooth)->text(), QString::number(shownGrinding));
    QCOMPARE(page.slider(BeautyKind::Whitening)->value(), shownWhiten);
    QCOMPARE(page.valueBox(BeautyKind::FaceSlimming)->text(), QStringLiteral("80"));
    QCOMPARE(BeautyPageTestAccess::currentStickerIndex(page), tile);
    for (int i = 0; i < BeautyPageTestAccess::stickerTiles(page).count(); ++i)
        QCOMPARE(BeautyPageTestAccess::stickerTiles(page).at(i)->isSelected(), i == tile);
    QCOMPARE(log.lines, QStringList());
    // The clamping concerns the display alone: a stored 400 is shown as 100 and is still 400
    // afterwards.
    QCOMPARE(scene.channel(0).beautySettings.grinding, grinding);
    QCOMPARE(scene.channel(0).beautySettings.dynamicStickerSel, beauty.dynamicStickerSel);
}

void TestOlderCameraDialog::beautyEdits()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    BeautyLog log(scene, 0);
    BeautySettingWidget page(scene.index, 0);
    page.show();
    QSlider *smooth = page.slider(BeautyKind::Smooth);
    // A drag announces every value, each before it is stored.
    smooth->setSliderDown(true);
    smooth->setSliderPosition(1);
    smooth->setSliderPosition(2);
    smooth->setSliderDown(false);
    // The drag starts at 0, so 1 is announced while 0 is stored, and 2 while 1 is. Letting go of
    // the handle adds no third line.
    QCOMPARE(log.lines, (QStringList{"smooth 1 stored 0", "smooth 2 stored 1"}));
    QCOMPARE(scene.channel(0).beautySettings.grinding, 2);
    QCOMPARE(page.valueBox(BeautyKind::Smooth)->text(), QStringLiteral("2"));
    // Return and the focus leaving after it commit once.
    log.lines.clear();
    QLineEdit *white = page.valueBox(BeautyKind::Whitening);
    // Setting the text does not finish the edit, so the signal is emitted by hand as Return would
    // do. The focus event then ends the same edit again, and 64 must not be announced twice.
    white->setText(QStringLiteral("64"));
    emit white->editingFinished();
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(white, &focusOut);
    QCOMPARE(log.lines, QStringList{"white 64"});
    QCOMPARE(scene.channel(0).beautySettings.whiten, 64);
    // An emptied box gets the slider's value back and changes nothing.
    white->clear();
    // The box is empty when the focus leaves it. It must read 64 again, the value committed
    // before, and not 0.
    QApplication::sendEvent(white, &focusOut);
    QCOMPARE(white->text(), QStringLiteral("64"));
    QCOMPARE(log.lines.size(), 1);
    // The wheel never changes a value.
    QSlider *slim = page.slider(BeautyKind::FaceSlimming);
    // An angle of 120 is one notch upwards, which would raise an ordinary slider.
    QWheelEvent wheel(QPointF(5, 5), slim->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slim, &wheel);
    QCOMPARE(slim->value(), 0);
    QCOMPARE(log.lines.size(), 1);
}

void TestOlderCameraDialog::beautyValidator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("101") << "101" << false;
    // Refused for its form: the value 5 would be in range, but each number has just one accepted
    // spelling.
    QTest::newRow("leading zero") << "05" << false;
    QTest::newRow("negative") << "-1" << false;
    // A validator may call this text unfinished rather than invalid. The test asks for Acceptable
    // alone, so both answers count as not accepted.
    QTest::newRow("lone minus") << "-" << false;
}

void TestOlderCameraDialog::beautyValidator()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    OlderScene scene(2);
    BeautySettingWidget page(scene.index, 0);
    for (BeautyKind kind : {BeautyKind::Smooth, BeautyKind::Whitening, BeautyKind::FaceSlimming}) {
        // validate() takes both arguments by reference and may change them, so each row of the
        // page gets its own copy.
        QString text = typed;
        int position = 0;
        QCOMPARE(page.valueBox(kind)->validator()->validate(text, position) == QValidator::Acceptable, accepted);
    }
}

void TestOlderCameraDialog::beautyStickers()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    BeautyLog log(scene, 0);
    BeautySettingWidget page(scene.index, 0);
    page.show();
    const CameraSetTileGrid &tiles = BeautyPageTestAccess::stickerTiles(page);
    QCOMPARE(tiles.count(), 7);
    QVERIFY(tiles.at(0)->imagePath().isEmpty());
    for (int i = 0; i < m_stickers.size(); ++i)
        QCOMPARE(tiles.at(i + 1)->imagePath(), m_stickers.at(i));
    QCOMPARE(QFileInfo(tiles.at(1)->imagePath()).fileName(), QStringLiteral("Z.png"));
    // Three tiles to a row: tile 5 is 1 * 3 + 2, so column 2 of row 1, and tile 6 begins row 2.
    QCOMPARE(stickerCell(tiles, 5), QPoint(2, 1));
    QCOMPARE(stickerCell(tiles, 6), QPoint(0, 2));
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Tile 2 holds the second sticker, a.svg. Clicking it again announces nothing, and tile 0 then
    // clears the choice, so three clicks give two lines. The second line still finds a.svg stored,
    // since the announcement comes first.
    clickNode(tiles.at(2));
    clickNode(tiles.at(2));
    clickNode(tiles.at(0));
    QCOMPARE(log.lines,
             (QStringList{QStringLiteral("sticker %1 stored ").arg(QFileInfo(m_stickers.at(1)).fileName()),
                          QStringLiteral("sticker  stored %1").arg(QFileInfo(m_stickers.at(1)).fileName())}));
    QVERIFY(scene.channel(0).beautySettings.dynamicStickerSel.isEmpty());
    QVERIFY(tiles.at(0)->isSelected());
    QVERIFY(!tiles.at(2)->isSelected());
}

// A channel the store does not hold: defaults shown, nothing stored.
void TestOlderCameraDialog::beautyWithoutChannel()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    // A copy, not a reference, so that it keeps the state from before the edits.
    const SceneInfo before = scene.scene();
    // Each point is a scene index and a channel index: a missing channel in a real scene, a
    // missing scene, and both negative.
    for (const QPoint &at : {QPoint(scene.index, 9), QPoint(99, 0), QPoint(-1, -1)}) {
        BeautySettingWidget page(at.x(), at.y());
        QCOMPARE(page.slider(BeautyKind::Smooth)->value(), 0);
        QCOMPARE(BeautyPageTestAccess::currentStickerIndex(page), 0);
        // A slider change and a finished text edit are the two ways a value gets stored. Neither
        // may create a channel or land in an existing one.
        page.slider(BeautyKind::Whitening)->setValue(30);
        page.valueBox(BeautyKind::Smooth)->setText(QStringLiteral("9"));
        emit page.valueBox(BeautyKind::Smooth)->editingFinished();
    }
    QCOMPARE(scene.scene().channels.size(), before.channels.size());
    for (int c = 0; c < before.channels.size(); ++c) {
        QCOMPARE(scene.channel(c).beautySettings.whiten, 0);
        QCOMPARE(scene.channel(c).beautySettings.grinding, 0);
    }
}

void TestOlderCameraDialog::dialogPages()
{
    OlderScene scene(2);
    // The dialog deletes itself after closing. The QPointer turns null then, which is what the
    // other dialog tests wait for.
    QPointer<CameraSettingDialog> dialog = new CameraSettingDialog(scene.index, 0, true);
    WindowGuard guard{dialog.data()};
    dialog->show();
    auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("propertiesButton"));
    auto *beautify = dialog->findChild<QPushButton *>(QStringLiteral("beautifyButton"));
    QCOMPARE(dialog->size(), QSize(296, 756));
    QVERIFY(properties->isChecked());
    QCOMPARE(dialog->findChild<QStackedWidget *>(QStringLiteral("cameraSettingPages"))->currentIndex(), 0);
    QSignalSpy switched(dialog->findChild<QStackedWidget *>(QStringLiteral("cameraSettingPages")), &QStackedWidget::currentChanged);
    // The second click on the open page's button must neither switch again nor release the button,
    // so one change is counted.
    beautify->click();
    beautify->click();
    QCOMPARE(switched.count(), 1);
    QCOMPARE(dialog->findChild<QStackedWidget *>(QStringLiteral("cameraSettingPages"))->currentWidget(), dialog->findChild<BeautySettingWidget *>(QStringLiteral("beautyPage")));
    QVERIFY(beautify->isChecked() && !properties->isChecked());
    properties->click();
    QCOMPARE(dialog->findChild<QStackedWidget *>(QStringLiteral("cameraSettingPages"))->currentIndex(), 0);
}

// Losing activation closes it, except while the properties page's file
// dialog is open.
void TestOlderCameraDialog::dialogClosing()
{
    OlderScene scene(2);
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QPointer<CameraSettingDialog> dialog = new CameraSettingDialog(scene.index, 0, true);
    WindowGuard guard{dialog.data()};
    dialog->show();
    PropertySettingWidget *page = dialog->findChild<PropertySettingWidget *>(QStringLiteral("propertyPage"));
    // The properties page finishes loading some time after the dialog is shown, and its tiles are
    // used only after that.
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 10000);
    bool openWhileChoosing = false;
    // Takes the place of the file dialog. It sends the dialog the deactivation that a real file
    // window would cause, lets queued work run so that a wrongly planned close would happen, and
    // notes whether the dialog is still open. The empty list means that nothing was chosen.
    page->setFilesChooser([&](QWidget *) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(dialog.data(), &deactivate);
        QApplication::processEvents();
        openWhileChoosing = dialog && dialog->isVisible();
        return QStringList();
    });
    clickNode(page->backgroundTiles().at(PropertyBackgroundTiles::kUploadTile));
    // Can be checked straight after the click, because the chooser runs inside it.
    QVERIFY(openWhileChoosing);
    QVERIFY(dialog);
    // The report belongs to closing, so there must be none while the dialog is still open.
    QCOMPARE(events.count(), 0);
    QEvent deactivate(QEvent::WindowDeactivate);
    // The same event with no chooser running now closes the dialog. Its deletion comes later in
    // the event loop, hence the wait.
    QApplication::sendEvent(dialog.data(), &deactivate);
    QTRY_VERIFY(!dialog);
    // One report per closing, with the event's name as the first argument and its values as the
    // second.
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).toString(), QStringLiteral("ChannelSetting"));
}

// The worked example; a channel gone while open reports nothing.
void TestOlderCameraDialog::dialogReports()
{
    OlderScene scene(2);
    QVERIFY(scene.index >= 0);
    const int camera = olderStore()->addCameraChannel(scene.index);
    QVERIFY(camera >= 0);
    // A reference into the store, used only to fill in the values before the dialog opens. It must
    // not be touched after the channel is deleted further down.
    ChannelInfo &channel = scene.stored(camera);
    // The order of the fields matters here: sticker, whitening, face slimming, smoothing. The
    // report is expected to give 0, 80 and 35 back under white, slim and smooth.
    channel.beautySettings = BeautySettings{QString(), 0, 80, 35};
    channel.propertySettings.alpha = QStringLiteral("100");
    // Empty text is reported as the number 0, while the "100" above becomes 100.
    channel.propertySettings.zoom = QString();
    // The report does not carry the path: its eight characters appear there as the number 8.
    channel.propertySettings.backgroundPic = QStringLiteral("/b/c.png");
    channel.propertySettings.rotate = QStringLiteral("90");
    channel.propertySettings.isMirror = false;
    QSignalSpy events(CSaTrack::CreateInstance(), &CSaTrack::trackSignal);
    QPointer<CameraSettingDialog> dialog = new CameraSettingDialog(scene.index, camera, true);
    dialog->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    QTRY_VERIFY(!dialog);
    QCOMPARE(events.count(), 1);
    const EVENTPARAMS report = events.at(0).at(1).value<EVENTPARAMS>();
    const QVariantMap expected{{"channel_type", "camerachannel"},
                               {"beautify_smooth", 35},
                               {"beautify_white", 0},
                               {"beautify_slim", 80},
                               {"beautify_dy_pic", ""},
                               {"attr_alpha", 100},
                               {"attr_zoom", 0},
                               {"attr_vr_bg", 8},
                               {"spin", "90"},
                               {"mirror", false}};
    // Compared as text, so a number and its written form count as equal, and false matches
    // "false".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(report.value(it.key()).toString(), it.value().toString());
    // Ten of the fifteen entries are compared above and the other five are only counted. A new
    // entry in the report has to be reflected here.
    QCOMPARE(report.size(), 15);
    // Opened on the last channel. Once a channel is deleted that index lies past the end: with
    // three channels it is 2, and two channels have just 0 and 1.
    dialog = new CameraSettingDialog(scene.index, scene.scene().channels.size() - 1, true);
    olderStore()->deleteChannel(scene.index, camera, false);
    dialog->close();
    QTRY_VERIFY(!dialog);
    // Still the one report of the first dialog; the second closed without adding its own.
    QCOMPARE(events.count(), 1);
}

OCUVI_TEST_CLASS(TestOlderCameraDialog)
#include "tst_oldercameradialog.moc"
