// The camera settings window's body: its page buttons and pages, the slider
// rows of each page, the background and sticker tiles, the green-screen
// switch, and a stored look shown in every control.
#include "studiodesk/cameraset/CameraSetWindow.h"
#include "CameraSetWindowTestAccess.h"

#include "CameraPictureFolders.h"
#include "CameraSceneFixture.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/ScenarioIds.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "StudioTestHome.h"
#include "TestSuite.h"
#include "studiodesk/TiledImageWidget.h"
#include "TiledImageWidgetTestAccess.h"
#include "studiodesk/UserCacheManager.h"
#include "VyoConfirmDialog.h"
#include "studiodesk/cameraset/CameraPreview.h"
#include "studiodesk/cameraset/CameraSetSliderTable.h"
#include "studiodesk/cameraset/CameraSetSliderWidget.h"
#include "studiodesk/cameraset/CameraSetShownLook.h"
#include "studiodesk/channelmanager/CustomBorderImageNodeWidget.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/TipsDlgWithCheckbox.h"
#include "vyoimage/OpenglImageManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QStackedLayout>
#include <QtTest>

#include <memory>

namespace {

// The column comes back as x and the row as y, so a grid six wide puts tile i at QPoint(i % 6, i /
// 6). For a tile that is not in the layout, indexOf gives -1 and the result stays (-1, -1), which
// matches no real cell.
QPoint cellOf(const CameraSetTileGrid &grid, int position)
{
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    const int at = grid.layout()->indexOf(grid.at(position));
    if (at >= 0)
        grid.layout()->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    return QPoint(column, row);
}

// A row is judged by its line edit, because isEnabled on the child is also false when the row or a
// parent is disabled. A row the window does not have counts as disabled.
bool rowEnabled(const CameraSetWindow &window, CameraSetSliderType type)
{
    const CameraSetSliderWidget *row = window.sliderRow(type);
    return row && row->findChild<QLineEdit *>()->isEnabled();
}

// Answers the next confirmation dialog once it is up.
void answerConfirmation(bool turnOn)
{
    // The zero timer only queues the answer. It fires inside the event loop that the modal dialog
    // runs, so this must be called before the step that opens the dialog; afterwards that step
    // would already be blocked.
    QTimer::singleShot(0, [turnOn] {
        auto *dialog = qobject_cast<VyoConfirmDialog *>(QApplication::activeModalWidget());
        // When the active modal widget is something else, or there is none, the answer is dropped
        // and not tried again.
        if (!dialog)
            return;
        if (turnOn) {
            dialog->accept();
            return;
        }
        // Discard is found by its caption and clicked, so the button's own handling runs. If the
        // caption changes, no button matches and the dialog is left open.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Discard"))
                button->click();
        }
    });
}

} // namespace

// The class has no fields: picture folders, setting overrides and windows are locals of the tests
// that need them. Fixtures are declared before the window, so they are in place when it reads
// them, and they are destroyed after it because locals go in reverse order.
class TestCameraSetPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageButtons_data();
    void pageButtons();
    void scrollBarsShowOnHover();
    void sliderTable_data();
    void sliderTable();
    void pageRowsByLanguage_data();
    void pageRowsByLanguage();
    void backgroundGrid_data();
    void backgroundGrid();
    void userBackgroundRemoved();
    void stickerTiles();
    void recordShownInControls_data();
    void recordShownInControls();
    void greenScreenSwitch_data();
    void greenScreenSwitch();
    void borderedTile();
    void tiledTileStates();
    void uploadUserPictures_data();
    void uploadUserPictures();
    void backgroundTipsOnce();
    void builtinsPairedByName();
    void listedPictureOutsideFolderLeftOut();
};

void TestCameraSetPages::initTestCase()
{
    // When this check fails in initTestCase, Qt Test skips the other tests, so those that write
    // settings do not run against a store that is not isolated.
    QVERIFY(settingsStoreIsIsolated());
}

// Five buttons of 110 x 18 without avatars, six of 92 x 18 with them; a
// button shows the page of its id, and one button stays checked.
void TestCameraSetPages::pageButtons_data()
{
    QTest::addColumn<bool>("avatars");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QSize>("size");
    QTest::newRow("without avatars") << false << 5 << QSize(110, 18);
    QTest::newRow("with avatars") << true << 6 << QSize(92, 18);
}

// The button ids double as page indexes, which is why one number serves for the group, the stack
// and the last page.
void TestCameraSetPages::pageButtons()
{
    QFETCH(bool, avatars);
    QFETCH(int, buttons);
    QFETCH(QSize, size);
    // The override has to exist before the window, which chooses its pages and button widths from
    // it.
    WindowSettings settings(QStringLiteral("en"), avatars);
    CameraSetWindow window;
    auto *group = window.findChild<QButtonGroup *>();
    QVERIFY(group);
    QCOMPARE(group->buttons().size(), buttons);
    auto *stack = window.findChild<QStackedLayout *>();
    QCOMPARE(stack->count(), buttons);
    // The last id is buttons - 1: 4 with five buttons, 5 with six.
    QAbstractButton *more = group->button(buttons - 1);
    QCOMPARE(more->objectName(), QStringLiteral("Advanced"));
    QCOMPARE(more->size(), size);
    QVERIFY(group->button(0)->isChecked());
    more->click();
    QCOMPARE(stack->currentIndex(), buttons - 1);
    group->button(2)->click();
    QCOMPARE(stack->currentIndex(), 2);
    int checked = 0;
    // Counting every checked button proves the group is exclusive; looking at the clicked one
    // alone would miss an earlier button left checked.
    for (QAbstractButton *button : group->buttons())
        checked += button->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    // The last button carries the rounded right corner of the bar. A null button must give an
    // empty sheet and not a crash.
    QCOMPARE(window.tabButtonStyleSheet(more).contains(QLatin1String("border-top-right-radius:6px")), true);
    QCOMPARE(window.tabButtonStyleSheet(nullptr), QString());
    // Showing the window goes back to the first page.
    window.show();
    // Page 2 was left open above, so this shows that showing resets both the stack and the checked
    // button.
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(group->button(0)->isChecked());
    window.close();
}

// Enter and leave events are sent straight to each scroll area, so the result does not depend on
// where the real mouse pointer is.
void TestCameraSetPages::scrollBarsShowOnHover()
{
    CameraSetWindow window;
    window.show();
    auto *stack = window.findChild<QStackedLayout *>();
    // A fresh store offers the avatar page too.
    QCOMPARE(stack->count(), 6);
    for (int page = 0; page < stack->count(); ++page) {
        auto *area = stack->widget(page)->findChild<QScrollArea *>();
        QVERIFY(area);
        // isHidden looks at the bar's own state. isVisible would also be false for bars on pages
        // the stack is not showing, and the hover check would then fail there.
        QVERIFY(area->verticalScrollBar()->isHidden());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(area, &enter);
        QVERIFY(!area->verticalScrollBar()->isHidden());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(area, &leave);
        QVERIFY(area->verticalScrollBar()->isHidden());
    }
    window.close();
}

// Each kind's range, start, icon and what typing accepts; a kind outside the
// table takes the defaults.
void TestCameraSetPages::sliderTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("beauty") << int(CameraSetSliderBeauty) << "BeautySlider" << 0 << 100 << 0 << "/r/grinding.svg"
                            << QStringList{"101", "-1"};
    QTest::newRow("smooth shares the icon") << int(CameraSetSliderGrinding) << "GrindingSlider" << 0 << 100 << 0
                                            << "/r/grinding.svg" << QStringList{"101"};
    // 51 and -51 lie just outside the range. "-0" has a value inside the range but is refused as a
    // way of writing it.
    QTest::newRow("saturation") << int(CameraSetSliderSaturation) << "SaturationSlider" << -50 << 50 << 0
                                << "/r/saturation.svg" << QStringList{"51", "-51", "-0"};
    QTest::newRow("similarity") << int(CameraSetSliderSimilarity) << "SimilaritySlider" << 1 << 1000 << 1
                                << "/r/similarity.svg" << QStringList{"0", "1001"};
    QTest::newRow("spill") << int(CameraSetSliderKeyColor) << "SpillSlider" << 1 << 1000 << 1
                           << "/r/spill_reduction.svg" << QStringList{"0"};
    // 20 lies outside the table. The empty key makes the test expect type 0 from the reverse
    // lookup, and nothing is listed as refused because this kind has no pattern.
    QTest::newRow("no kind") << 20 << "" << 0 << 100 << 0 << "" << QStringList{};
}

void TestCameraSetPages::sliderTable()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(QString, icon);
    QFETCH(QStringList, refused);
    const CameraSetSliderInfo info =
        CameraSetSliderTable::info(CameraSetSliderType(type), QStringLiteral("Caption"), false, QStringLiteral("/r"));
    QCOMPARE(info.strTitle, QStringLiteral("Caption"));
    QCOMPARE(info.iMin, min);
    QCOMPARE(info.iMax, max);
    QCOMPARE(info.iValue, start);
    QCOMPARE(info.strIconPath, icon);
    // The reverse lookup must return the same kind the row started from; the empty key stands for
    // no match and gives 0.
    QCOMPARE(int(CameraSetSliderTable::typeOfKey(key)), key.isEmpty() ? 0 : type);
    // Once anchored, an empty expression would match only empty text and the minimum would fail,
    // so a kind without a pattern stops here.
    if (info.strRegExp.isEmpty())
        return;
    // The anchors force the whole text to match; without them "101" could pass on its "10". The
    // group keeps any alternatives in the expression inside both anchors.
    const QRegularExpression pattern(QStringLiteral("\\A(?:%1)\\z").arg(info.strRegExp));
    QVERIFY(pattern.match(QString::number(min)).hasMatch());
    QVERIFY(pattern.match(QString::number(max)).hasMatch());
    for (const QString &text : refused)
        QVERIFY2(!pattern.match(text).hasMatch(), qPrintable(text));
}

// A Chinese interface has the three levels, any other the one level; both
// have lipstick; only saturation and contrast grow from the middle.
void TestCameraSetPages::pageRowsByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("separate");
    QTest::newRow("zh") << "zh" << true;
    QTest::newRow("zh-tw") << "zh-tw" << true;
    QTest::newRow("en") << "en" << false;
}

// A row that a language does not have is a null pointer from sliderRow, not a hidden widget. With
// "zh" the beauty row is null and the three level rows exist; with "en" it is the other way round.
void TestCameraSetPages::pageRowsByLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, separate);
    WindowSettings settings(language, false);
    CameraSetWindow window;
    QCOMPARE(window.sliderRow(CameraSetSliderBeauty) == nullptr, separate);
    for (CameraSetSliderType type : {CameraSetSliderGrinding, CameraSetSliderWhiten, CameraSetSliderThinFace})
        QCOMPARE(window.sliderRow(type) != nullptr, separate);
    // The loop relies on the kinds from lipstick to key colour having consecutive values. A new
    // kind added between them needs a row in both layouts or this fails.
    for (int type = CameraSetSliderLipstick; type <= CameraSetSliderKeyColor; ++type)
        QVERIFY(window.sliderRow(CameraSetSliderType(type)));
    // The shape button's width follows the interface's caption length.
    auto *shape = window.findChildren<CustomPictureBtn *>().first();
    QCOMPARE(shape->width(), separate ? 68 : 96);
    const QVector<CameraSetSliderTable::PageRow> more =
        CameraSetSliderTable::pageRows(CameraSetSliderTable::Page::More, separate);
    QCOMPARE(more.size(), 5);
    // The rows are checked by position: the two that grow from the middle come first on this page,
    // so changing the row order breaks the check.
    QVERIFY(more[0].bidirectional && more[1].bidirectional && !more[2].bidirectional);
}

// The fixed tiles, then the user's pictures and the built-in ones, six to a
// grid row; the upload tile is enabled below twenty user pictures.
void TestCameraSetPages::backgroundGrid_data()
{
    // Nineteen and twenty sit on either side of the upload limit; the other rows cover an empty
    // list and a short one.
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("uploadEnabled");
    QTest::newRow("no user pictures") << 0 << true;
    QTest::newRow("three") << 3 << true;
    QTest::newRow("nineteen") << 19 << true;
    QTest::newRow("twenty") << 20 << false;
}

void TestCameraSetPages::backgroundGrid()
{
    QFETCH(int, user);
    QFETCH(bool, uploadEnabled);
    PictureFolders folders;
    const QStringList pictures = folders.userPictures(user);
    folders.builtins(3);
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).backgroundTiles();
    // Four fixed tiles come first, then the user's pictures, then three built-in ones. With twenty
    // user pictures that makes 27 tiles, and the last, at position 26, sits in column 2 of row 4.
    QCOMPARE(tiles.count(), 4 + user + 3);
    for (int i = 0; i < tiles.count(); ++i)
        QCOMPARE(cellOf(tiles, i), QPoint(i % 6, i / 6));
    // Position 1 is the upload tile. The limit shows in its enabled state; the tile itself stays
    // in the grid.
    QCOMPARE(TiledImageWidgetTestAccess::isItemEnabled(*qobject_cast<TiledImageWidget *>(tiles.at(1))), uploadEnabled);
    if (user > 0)
        QCOMPARE(tiles.at(4)->effectiveImagePath(), pictures.first());
    // A built-in tile shows its thumbnail and stands for the picture below the
    // application folder.
    CustomImageNodeWidget *builtin = tiles.at(4 + user);
    // The cast gives null for any other tile class, so this proves that built-in pictures use the
    // bordered tile.
    QVERIFY(qobject_cast<CustomBorderImageNodeWidget *>(builtin));
    QCOMPARE(builtin->imagePath(), folders.app + QStringLiteral("/vbthumb/vb0.png"));
    QCOMPARE(builtin->effectiveImagePath(), QStringLiteral("/defaultimages/virtualbackground/vb0.png"));
    // The lookup ignores case, so a path stored with other capitals still finds its tile. A path
    // with no tile gives -1, which cannot be mistaken for position 0.
    QCOMPARE(window.findBackgroundTile(QStringLiteral("/DefaultImages/VirtualBackground/VB0.png")), 4 + user);
    QCOMPARE(window.findBackgroundTile(QStringLiteral("/defaultimages/virtualbackground/none.png")), -1);
}

// Deleting the picture at position 5 of three: its file goes, the tiles after
// it move one place forward, the list keeps the two others.
void TestCameraSetPages::userBackgroundRemoved()
{
    PictureFolders folders;
    // The three pictures take positions 4, 5 and 6, so position 5 is index 1 of this list.
    const QStringList pictures = folders.userPictures(3);
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).backgroundTiles();
    // The pointer is kept to show that the tile itself moves from position 6 to 5; a rebuilt grid
    // would hold a different widget.
    CustomImageNodeWidget *last = tiles.at(6);
    window.slotDeleteUserBkg(5);
    QCOMPARE(tiles.count(), 6);
    QCOMPARE(tiles.at(5), last);
    // The moved tile goes from column 0 of row 1 to the end of row 0, so the layout is updated
    // along with the list of tiles.
    QCOMPARE(cellOf(tiles, 5), QPoint(5, 0));
    QVERIFY(!QFile::exists(pictures.at(1)));
    QVERIFY(QFile::exists(pictures.at(2)));
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toInt(), 2);
    // The entries are renumbered without a gap: the picture that was image2 becomes image1, in
    // step with the count of 2.
    QCOMPARE(list.value(QStringLiteral("userbackground/image1")).toString(), pictures.at(2));
    // Positions that hold no user picture are left alone.
    window.slotDeleteUserBkg(3);
    // The user's pictures now hold positions 4 and 5. So 3 is the last fixed tile and 6 is past
    // the end, the two nearest positions that must be refused.
    window.slotDeleteUserBkg(6);
    QCOMPARE(tiles.count(), 6);
    // Pending events, deferred deletions among them, are handled here while the window and the
    // folders still exist.
    QTest::qWait(0);
}

void TestCameraSetPages::stickerTiles()
{
    PictureFolders folders;
    // The names are given out of order and in mixed case. The tiles come out as C, a, b, so the
    // sort is case-sensitive with capitals first; ignoring case would give a, b, C.
    folders.stickers({QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("C.png")});
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).stickerTiles();
    // Three stickers make four tiles because position 0 is the tile for no sticker.
    QCOMPARE(tiles.count(), 4);
    const QString folder = QStringLiteral("/defaultimages/stickers/dynamicstickers/");
    QCOMPARE(tiles.at(1)->effectiveImagePath(), folder + "C.png");
    QCOMPARE(tiles.at(2)->effectiveImagePath(), folder + "a.png");
    QCOMPARE(tiles.at(3)->effectiveImagePath(), folder + "b.png");
    QCOMPARE(cellOf(tiles, 3), QPoint(3, 0));
    // An empty path is not found; it does not stand for the tile at position 0.
    QCOMPARE(window.findStickerTile(QString()), -1);
    QCOMPARE(window.findStickerTile(folder.toUpper() + "A.PNG"), 2);
    // A click chooses the sticker for the preview and for saving.
    window.slotSelectedSticker(3);
    QCOMPARE(window.stickerIndex(), 3);
    QVERIFY(tiles.at(3)->isSelected());
    // Choosing another sticker must clear the mark on the previous one, since a single index is
    // kept.
    window.slotSelectedSticker(1);
    QVERIFY(!tiles.at(3)->isSelected());
}

// What a stored look shows: the rows (levels by language), the picture
// values, shape and mirror, the background tile and the green screen.
void TestCameraSetPages::recordShownInControls_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("circle");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("greenScreen");
    QTest::addColumn<int>("touchUp");   // the one row or the smoothing row
    QTest::addColumn<int>("backgroundTile");
    // Touch-up differs by language because the look below stores both values: the single row shows
    // beauty, 40, and the smoothing row shows grinding, 10.
    QTest::newRow("en, round, blur") << "en" << true << "blur" << false << 40 << 3;
    QTest::newRow("zh, rectangle, transparent, keyed") << "zh" << false << "transparent" << true << 10 << 2;
    // The keywords are case-sensitive. "Blur" is neither the keyword nor the path of a tile, so it
    // falls back to position 0.
    QTest::newRow("zh-tw, Blur is no keyword") << "zh-tw" << false << "Blur" << false << 10 << 0;
    QTest::newRow("no background") << "en" << false << "" << false << 40 << 0;
}

void TestCameraSetPages::recordShownInControls()
{
    QFETCH(QString, language);
    QFETCH(bool, circle);
    QFETCH(QString, background);
    QFETCH(bool, greenScreen);
    QFETCH(int, touchUp);
    QFETCH(int, backgroundTile);
    WindowSettings settings(language, false);
    CameraSettings look;
    look.isCircle = circle;
    look.isMirror = true;
    look.alpha = QStringLiteral("30");
    look.saturation = QStringLiteral("-20");
    // Several values are unusable on purpose: this text reads as 0, contrast 80 is cut to 50, and
    // smoothness 2000 is cut to 1000.
    look.zoom = QStringLiteral("not a number");
    look.contrast = QStringLiteral("80");
    look.beauty = 40;
    look.grinding = 10;
    look.lipstick = 5;
    look.backgroundPic = background;
    look.bOpenGreenScreen = greenScreen;
    look.similarity = 321;
    look.smoothness = 2000;
    look.virtual3dID = QStringLiteral("not-downloaded");
    CameraScene scene(look);
    CameraSetWindow window;
    scene.open(window);
    const _filter6_param &picture = window.imageParam();
    // The look stores transparency in percent while the picture takes opacity: 1 - 30 / 100 = 0.7.
    // The slider row further down still shows 30.
    QCOMPARE(picture.alpha, 0.7);
    QCOMPARE(picture.saturation, -20.0);
    QCOMPARE(picture.scale, 0.0);
    QCOMPARE(picture.contrast, 50.0);
    QCOMPARE(picture.isRoundCamera, circle ? 1 : 0);
    // Clip is the opposite of round, so exactly one of the two is set for either shape.
    QCOMPARE(picture.isClip, circle ? 0 : 1);
    QCOMPARE(picture.isMirrored, 1);
    const bool separate = language != QLatin1String("en");
    QCOMPARE(window.sliderRow(separate ? CameraSetSliderGrinding : CameraSetSliderBeauty)->value(), touchUp);
    QCOMPARE(window.sliderRow(CameraSetSliderLipstick)->value(), 5);
    QCOMPARE(window.sliderRow(CameraSetSliderTransparency)->value(), 30);
    QCOMPARE(window.sliderRow(CameraSetSliderSimilarity)->value(), 321);
    // The stored 2000 is cut to the row's maximum.
    QCOMPARE(window.sliderRow(CameraSetSliderSmoothness)->value(), 1000);
    QCOMPARE(window.backgroundIndex(), backgroundTile);
    QCOMPARE(window.findChild<QCheckBox *>(QStringLiteral("gsswitch"))->isChecked(), greenScreen);
    QCOMPARE(rowEnabled(window, CameraSetSliderSimilarity), greenScreen);
    QCOMPARE(rowEnabled(window, CameraSetSliderKeyColor), greenScreen);
    QCOMPARE(window.stickerIndex(), 0);
    QCOMPARE(window.findChildren<CustomPictureBtn *>().at(0)->isChecked(), circle);
    // Nothing of it is saved before OK; the unknown avatar is not kept.
    window.slotOkClicked();
    // The saved look is read back from the episode data by its three ids, which shows what OK
    // wrote and not what the window holds.
    SourceData stored;
    EpisodeInfoManager::getInstance()->getSourceData(scene.sceneId, scene.channelId, scene.sourceId, stored);
    QCOMPARE(stored.camerasettings.virtual3dID, QString());
    // What is saved follows the selected tile. "Blur" ended up on position 0, so an empty
    // background replaces it, while "blur" and "transparent" are saved as they were.
    QCOMPARE(stored.camerasettings.backgroundPic, backgroundTile == 0 ? QString() : background);
}

// Turning the green screen on asks first; with no background the
// transparent one is taken and a tip says so; Discard leaves it off.
void TestCameraSetPages::greenScreenSwitch_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("turnOn");
    QTest::addColumn<int>("tile");
    QTest::addColumn<bool>("tip");
    // Only this row gets the tip: the switch changes the background by itself from tile 0 to tile
    // 2. A blurred background is kept, so there is nothing to tell.
    QTest::newRow("on, no background") << "" << true << 2 << true;
    QTest::newRow("on, blurred") << "blur" << true << 3 << false;
    QTest::newRow("discard") << "" << false << 0 << false;
}

void TestCameraSetPages::greenScreenSwitch()
{
    QFETCH(QString, background);
    QFETCH(bool, turnOn);
    QFETCH(int, tile);
    QFETCH(bool, tip);
    WindowSettings settings(QStringLiteral("en"), false);
    CameraSettings look;
    look.backgroundPic = background;
    CameraScene scene(look);
    CameraSetWindow window;
    scene.open(window);
    // The window must be shown, because the tip strip's isVisible stays false while its window is
    // hidden.
    window.show();
    auto *check = window.findChild<QCheckBox *>(QStringLiteral("gsswitch"));
    QVERIFY(!rowEnabled(window, CameraSetSliderSmoothness));
    answerConfirmation(turnOn);
    // This call returns only after the dialog has been answered, so the final state can be read on
    // the next line. After Discard the box is unchecked again.
    check->setChecked(true);
    QCOMPARE(check->isChecked(), turnOn);
    QCOMPARE(rowEnabled(window, CameraSetSliderSmoothness), turnOn);
    QCOMPARE(window.backgroundIndex(), tile);
    QWidget *strip = window.findChild<QWidget *>(QStringLiteral("cameraSetTip"));
    QCOMPARE(strip->isVisible(), tip);
    if (tip)
        QCOMPARE(strip->width(), 438);
    window.close();
}

// A built-in background tile is made of labels; kind 17 adds the badges.
void TestCameraSetPages::borderedTile()
{
    CustomBorderImageNodeWidget plain(QStringLiteral(":/res/resources/newui/cameraset/bkg_blur.png"), QSize(90, 52), QSize(86, 48), 1);
    QCOMPARE(plain.size(), QSize(90, 52));
    QCOMPARE(plain.findChildren<QLabel *>().size(), 2);
    // Kind 1 has no badges, so turning the flag on must not add a label: the count stays at two.
    plain.setDynamicFlagVisible(true);
    QCOMPARE(plain.findChildren<QLabel *>().size(), 2);
    CustomBorderImageNodeWidget media(QStringLiteral(":/res/resources/newui/cameraset/bkg_blur.png"), QSize(90, 52), QSize(86, 48), 17);
    media.setDownloadProgress(50);
    // The ring value is the share of a full turn with a minus sign: 50 percent gives -180. At 33
    // percent, -118.8 loses its fraction and becomes -118.
    QCOMPARE(media.progressRingValue(), -180);
    media.setDownloadProgress(33);
    QCOMPARE(media.progressRingValue(), -118);
    // Reaching 100 is enough to mark the tile as downloaded; no separate call is needed. The reset
    // clears both the mark and the ring.
    media.setDownloadProgress(100);
    QVERIFY(media.downloadState());
    media.resetDownloadState();
    QCOMPARE(media.progressRingValue(), 0);
    QVERIFY(!media.downloadState());
}

// The tile paints the disabled picture while disabled, else the selected or
// the normal one, each scaled to the tile.
void TestCameraSetPages::tiledTileStates()
{
    QTemporaryDir folder;
    const auto picture = [&folder](const char *name, const QColor &colour) {
        // The pictures are twice the tile's 90 x 52, so the tile has to scale them. One plain
        // colour each makes a single pixel enough to tell them apart.
        QImage image(180, 104, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(QLatin1String(name));
        image.save(path, "PNG");
        return path;
    };
    TiledImageWidget tile(picture("normal.png", Qt::red), picture("selected.png", Qt::green),
                          picture("disabled.png", Qt::blue), QSize(90, 52));
    QCOMPARE(tile.size(), QSize(90, 52));
    // grab paints the tile into an image without showing it, and (45, 26) is the middle of the
    // tile, clear of its edges.
    const auto shown = [&tile] { return tile.grab().toImage().pixelColor(45, 26); };
    QCOMPARE(shown(), QColor(Qt::red));
    tile.setSelected(true);
    QCOMPARE(shown(), QColor(Qt::green));
    // The tile is still selected here, so blue shows that disabled wins over selected.
    tile.setItemEnabled(false);
    QCOMPARE(shown(), QColor(Qt::blue));
    QVERIFY(!tile.isEnabled());
    tile.setItemEnabled(true);
    // Green and not red: the selection was kept while the tile was disabled.
    QCOMPARE(shown(), QColor(Qt::green));
}

void TestCameraSetPages::uploadUserPictures_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<QList<qint64>>("sizes");   // -1: a file that is not a picture
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("limitNotices");
    QTest::addColumn<int>("sizeNotices");
    QTest::addColumn<bool>("uploadEnabled");
    // Eighteen listed pictures leave room for two of the five. The other three bring one notice
    // between them, not one each, and the upload tile ends up disabled.
    QTest::newRow("five onto eighteen") << 18 << QList<qint64>{2000, 2000, 2000, 2000, 2000} << 2 << 1 << 0 << false;
    // 5242880 is 5 x 1024 x 1024, so exactly 5 MiB is still accepted and one byte more is refused.
    QTest::newRow("5 MiB and one byte more") << 0 << QList<qint64>{5242880, 5242881} << 1 << 0 << 1 << true;
    // The third entry is not a picture: it brings its own notice and does not stop the two before
    // it from being copied.
    QTest::newRow("same name twice and no picture") << 0 << QList<qint64>{2000, 3000, -1} << 2 << 0 << 0 << true;
}

// "add pictures": the limit and size notices, copies under new names listed
// newest first after the fixed tiles, the list file rewritten.
void TestCameraSetPages::uploadUserPictures()
{
    QFETCH(int, listed);
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, copied);
    QFETCH(int, limitNotices);
    QFETCH(int, sizeNotices);
    QFETCH(bool, uploadEnabled);
    PictureFolders folders;
    const QStringList before = folders.userPictures(listed);
    QTemporaryDir chosen;
    QStringList files;
    // Index 0 gives folder 0 and index 1 gives folder 1, both with [0] in the file name, so two
    // different files share one name.
    for (int i = 0; i < sizes.size(); ++i) {
        // Same names in two folders; odd characters in each.
        const QString path = chosen.filePath(QStringLiteral("%1/b\u00e4ck [%2] #1.png").arg(i % 2).arg(i % 2 ? 0 : i));
        if (sizes.at(i) < 0) {
            QDir().mkpath(QFileInfo(path).path());
            // The text is written under a .png name, so the file's content has to be examined to
            // refuse it; the extension would let it through.
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
            files << path;
            continue;
        }
        files << sizedPicture(path, sizes.at(i));
    }
    CameraSetWindow window;
    // The replaced chooser returns the prepared list at once, so no file dialog opens. The lambda
    // keeps its own copy of the list.
    window.setFileChooser([files](QWidget *) { return files; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).backgroundTiles();
    // This must exist before the click, because the notices come up while the click is being
    // handled and would block it unanswered.
    ModalAnswerer answers;
    QTest::mouseClick(tiles.at(1), Qt::LeftButton, Qt::NoModifier, tiles.at(1)->rect().center());
    QCOMPARE(tiles.count(), 4 + listed + copied);
    QCOMPARE(answers.noticesWith(QStringLiteral("maximum limit")), limitNotices);
    QCOMPARE(answers.noticesWith(QStringLiteral("larger than 5M")), sizeNotices);
    // One notice is expected for each -1 in the row's sizes.
    QCOMPARE(answers.noticesWith(QStringLiteral("not a picture")), sizes.count(-1));
    QCOMPARE(TiledImageWidgetTestAccess::isItemEnabled(*qobject_cast<TiledImageWidget *>(tiles.at(1))), uploadEnabled);
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    QCOMPARE(list.value(QStringLiteral("userbackground/usercount")).toInt(), listed + copied);
    QStringList copies;
    for (int i = 0; i < copied; ++i) {
        const QString copy = tiles.at(4 + i)->effectiveImagePath();
        folders.files.take(copy);
        QVERIFY2(copy.startsWith(folders.user + QStringLiteral("/userImage")), qPrintable(copy));
        QVERIFY(copy.endsWith(QLatin1String(".png")));
        // The list file and the tiles keep the same order: image0 is the tile at position 4.
        QCOMPARE(list.value(QStringLiteral("userbackground/image%1").arg(i)).toString(), copy);
        copies << copy;
    }
    // Distinct names show that two chosen files with the same name did not overwrite each other.
    QCOMPARE(copies.toSet().size(), copied);
    // The first file chosen was copied first, so it comes last of the new ones.
    if (copied > 0)
        QCOMPARE(QFileInfo(copies.last()).size(), QFileInfo(files.first()).size());
    // The older pictures move behind the new ones. With eighteen listed and two copied, the first
    // old picture goes from position 4 to 6.
    if (listed > 0)
        QCOMPARE(tiles.at(4 + copied)->effectiveImagePath(), before.first());
    // All the cells are checked again because tiles put in at the front shift every later one;
    // with 24 tiles the last sits in column 5 of row 3.
    for (int i = 4; i < tiles.count(); ++i)
        QCOMPARE(cellOf(tiles, i), QPoint(i % 6, i / 6));
    // A new tile chooses its picture like the others.
    if (copied > 0) {
        window.slotSelectedBackImage(4);
        QCOMPARE(window.backgroundIndex(), 4);
    }
}

// The tips come with the first chosen background of a window, never for
// "no background", and never again once "Don't show again" was ticked.
void TestCameraSetPages::backgroundTipsOnce()
{
    PictureFolders folders;
    folders.builtins(2);
    // The stored flag is turned on explicitly, so the result does not depend on what an earlier
    // test left in the settings.
    SettingsDataManager::Instance()->setShowTipsForVirtualBk(true);
    {
        // Each block has its own answerer and window, so the count starts at 0 and the window
        // counts as new.
        ModalAnswerer answers;
        CameraSetWindow window;
        window.slotSelectedBackImage(0);
        QCOMPARE(answers.tipsShown, 0);
        window.slotSelectedBackImage(3);
        // A second background in the same window must not bring the tips again; the count stays at
        // 1 while the selection still moves to 4.
        window.slotSelectedBackImage(4);
        QCOMPARE(answers.tipsShown, 1);
        QCOMPARE(window.backgroundIndex(), 4);
    }
    {
        // With true the answerer ticks the box, which the cleared flag below confirms.
        ModalAnswerer answers(true);
        CameraSetWindow window;
        window.slotSelectedBackImage(2);
        QCOMPARE(answers.tipsShown, 1);
        QVERIFY(!SettingsDataManager::Instance()->isShowTipsForVirtualBk());
    }
    ModalAnswerer answers;
    CameraSetWindow window;
    // The window is new, so only the stored flag can keep the tips away here.
    window.slotSelectedBackImage(3);
    QCOMPARE(answers.tipsShown, 0);
    // The flag is put back for the tests that run after this one in the same settings store.
    SettingsDataManager::Instance()->setShowTipsForVirtualBk(true);
}

// A missing picture leaves out its thumbnail alone: every other thumbnail
// still stands for the picture of its own name.
void TestCameraSetPages::builtinsPairedByName()
{
    PictureFolders folders;
    // Thumbnails exist for a, b and c, pictures for a, c and d. Only a and c have both, which
    // gives two tiles after the four fixed ones.
    for (const char *name : {"a", "b", "c"})
        folders.picture(folders.app + QStringLiteral("/vbthumb/%1.png").arg(name));
    folders.picture(folders.app + QStringLiteral("/virtualbackground/a.jpg"));
    folders.picture(folders.app + QStringLiteral("/virtualbackground/c.png"));
    folders.picture(folders.app + QStringLiteral("/virtualbackground/d.png"));
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).backgroundTiles();
    QCOMPARE(tiles.count(), 6);
    // The pairing goes by the name without its extension, so a.png as a thumbnail stands for
    // a.jpg.
    QCOMPARE(tiles.at(4)->effectiveImagePath(), QStringLiteral("/defaultimages/virtualbackground/a.jpg"));
    QCOMPARE(tiles.at(5)->imagePath(), folders.app + QStringLiteral("/vbthumb/c.png"));
    // Pairing by position would have put b's thumbnail with c.png; here c's thumbnail and c's
    // picture belong together.
    QCOMPARE(tiles.at(5)->effectiveImagePath(), QStringLiteral("/defaultimages/virtualbackground/c.png"));
}

// A hand-edited list naming a picture elsewhere (or none at all) offers no
// tile for it, so nothing outside the folder can be deleted from the page.
void TestCameraSetPages::listedPictureOutsideFolderLeftOut()
{
    PictureFolders folders;
    const QStringList inside = folders.userPictures(1);
    QTemporaryDir elsewhere;
    const QString outside = folders.picture(elsewhere.filePath(QStringLiteral("outside.png")));
    QSettings list(folders.user + QStringLiteral("/background.ini"), QSettings::IniFormat);
    // This picture does exist, so its place outside the folder is the only reason to leave it out.
    // The next entry is the reverse: inside the folder, but with no file.
    list.setValue(QStringLiteral("userbackground/image1"), outside);
    list.setValue(QStringLiteral("userbackground/image2"), folders.user + QStringLiteral("/gone.png"));
    // The path begins with the folder's own text and then climbs out through "..", so comparing
    // the beginning of the path is not enough.
    list.setValue(QStringLiteral("userbackground/image3"), folders.user + QStringLiteral("/../escape.png"));
    // The count has to cover image0 to image3, otherwise the added entries might not be read at
    // all.
    list.setValue(QStringLiteral("userbackground/usercount"), 4);
    // The entries must be written to the file before the window is built and reads the list.
    list.sync();
    CameraSetWindow window;
    const CameraSetTileGrid &tiles = CameraSetWindowTestAccess::tilePages(window).backgroundTiles();
    QCOMPARE(tiles.count(), 5);
    QCOMPARE(tiles.at(4)->effectiveImagePath(), inside.first());
    // The first call removes the one user picture. The second finds none at position 4 and must
    // not fall through to an entry that was left out.
    window.slotDeleteUserBkg(4);
    window.slotDeleteUserBkg(4);
    QVERIFY(QFile::exists(outside));
    QTest::qWait(0);
}

// The .moc include below has to stay after the class, because a Q_OBJECT class defined in a source
// file needs its generated code compiled in the same file.
OCUVI_TEST_CLASS(TestCameraSetPages)
#include "tst_camerasetpages.moc"
