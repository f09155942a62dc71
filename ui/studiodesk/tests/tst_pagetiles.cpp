// The list tiles built on the picture node: the operation tile (its
// geometry, selection and hover frames, image mode), the page tile of a
// multi-page source (which picture, the click), the page tile of a content
// tile's page list (label, clicks, the picture read off the GUI thread) and
// the pop-up choosing where a file comes from.
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"
#include "studiodesk/channelmanager/PageThumbWidget.h"
#include "studiodesk/channelmanager/SelectFileDialog.h"
#include "studiodesk/channelmanager/SourcePageItemWidget.h"

#include "TestSuite.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kDefaultPage = QStringLiteral(":/resources/channels/file_default.png");
const QString kLostPage = QStringLiteral(":/resources/channels/file_lost.png");

// The result of save() is handed back, so a caller can wrap it in QVERIFY and stop at once when a
// picture was not written.
bool saveTilePicture(const QString &path, const QColor &colour, const QSize &size)
{
    // A new QImage holds undefined pixels until fill() runs, so the fill must come before the
    // save.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path);
}

// What lies on the tile's top edge: its outline, a frame picture or nothing.
QString edgeLook(QWidget *tile)
{
    // Samples one pixel in the middle of row 0. grab() renders the tile even when it was never
    // shown. The logical width serves as a pixel index, which holds for a device pixel ratio of 1.
    const QColor colour = tile->grab().toImage().pixelColor(tile->width() / 2, 0);
    // Green passes here, yellow (255, 255, 0) fails on its red part and falls to the next test.
    if (colour.green() > 200 && colour.red() < 60 && colour.blue() < 60)
        return QStringLiteral("selected frame");
    if (colour.red() > 200 && colour.green() > 200 && colour.blue() < 60)
        return QStringLiteral("hover frame");
    // A blue lead of more than 40 over red marks the selection outline. Cyan from a custom pen
    // would also land here, so a row expecting "nothing" proves that no cyan lies at this pixel
    // either.
    if (colour.blue() > colour.red() + 40)
        return QStringLiteral("selection outline");
    // Grey above 40 counts as the thin outline; black stays below it. White would match too, so
    // this only works because the white card starts at row 2, behind its border.
    if (colour.red() > 40 && qAbs(colour.red() - colour.blue()) < 10)
        return QStringLiteral("thin outline");
    return QStringLiteral("nothing");
}

// Delivers the hover at once and without moving the real pointer. The event lives on the stack, so
// it has to be sent, not posted: a posted event is deleted by the queue later.
void enterTileOf(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

} // namespace

// QtTest runs initTestCase first and calls each _data slot before the test of the same name, once
// per row it added. A new test needs its slot declared here. Since the class sits in a .cpp with
// Q_OBJECT, the moc output is included at the end of the file.
class TestPageTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void operationGeometry();
    void operationFrames_data();
    void operationFrames();
    void operationImageMode();
    void pageThumbnail_data();
    void pageThumbnail();
    void pageRefreshAndClick();
    void pageThumbShowsThePageTop();
    void pageThumbLabel_data();
    void pageThumbLabel();
    void pageThumbClicks_data();
    void pageThumbClicks();
    void pageThumbReadsItsPath();
    void selectFileChoices_data();
    void selectFileChoices();
    void selectFileHidesOnFocusLoss();

private:
    // Shared by the tile tests and deleted with this object. Tests refer to its pictures by name,
    // so a new file must not reuse icon, active, disabled, selected or hover.
    QTemporaryDir m_pictures;
};

// A failure here makes QtTest skip the tests, which could otherwise fail for want of pictures and
// not because of the tiles.
void TestPageTiles::initTestCase()
{
    QVERIFY(m_pictures.isValid());
    // Each state has its own flat colour, so one sampled pixel tells which picture was drawn.
    QVERIFY(saveTilePicture(m_pictures.filePath(QStringLiteral("icon.png")), Qt::red, QSize(48, 48)));
    QVERIFY(saveTilePicture(m_pictures.filePath(QStringLiteral("active.png")), Qt::green, QSize(48, 48)));
    QVERIFY(saveTilePicture(m_pictures.filePath(QStringLiteral("disabled.png")), Qt::blue, QSize(48, 48)));
    // The frame pictures have the size of the whole tile, 80 x 50, and not of the 76 x 46 card
    // inside it.
    QVERIFY(saveTilePicture(m_pictures.filePath(QStringLiteral("selected.png")), Qt::green, QSize(80, 50)));
    QVERIFY(saveTilePicture(m_pictures.filePath(QStringLiteral("hover.png")), Qt::yellow, QSize(80, 50)));
}

// A 76 x 46 card, border 2, a 24 x 24 icon (halved), a gap of 5 and the
// default font (pixel size -1): the block is 28 high.
void TestPageTiles::operationGeometry()
{
    CustomOperationNodeWidget tile(m_pictures.filePath(QStringLiteral("icon.png")), QSize(76, 46), Qt::white, 2, 8, 8,
                                   5, QStringLiteral("Upload"));
    // The border is added on both sides: 76 + 2 * 2 = 80 and 46 + 2 * 2 = 50.
    QCOMPARE(tile.size(), QSize(80, 50));
    // Centred across: (80 - 24) / 2 = 28. Down, the block of 24 + 5 - 1 = 28 rows starts at (50 -
    // 28) / 2 = 11.
    QCOMPARE(tile.iconRect(), QRect(28, 11, 24, 24));
    // The caption leaves 3 columns free on either side (3 + 74 + 3 = 80). It starts one row above
    // 40, where icon and gap end (11 + 24 + 5).
    QCOMPARE(tile.captionRect(), QRect(3, 39, 74, 3));
    const QImage picture = tile.grab().toImage();
    // The icon fills rows 11 to 34, so these two pixels are its first and last row, and rows 10
    // and 35 below must already be free of it. Together they pin both position and height.
    QCOMPARE(picture.pixelColor(40, 11), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(40, 34), QColor(Qt::red));
    QVERIFY(picture.pixelColor(40, 10) != QColor(Qt::red));
    QVERIFY(picture.pixelColor(40, 35) != QColor(Qt::red));

    CustomOperationNodeWidget bare(m_pictures.filePath(QStringLiteral("icon.png")), QSize(76, 46), Qt::white, 2, 8, 8,
                                   0, QString());
    // With neither gap nor caption the icon sits in the middle of the tile: (50 - 24) / 2 = 13.
    QCOMPARE(bare.iconRect(), QRect(28, 13, 24, 24));
}

// The rows fix which frame wins when several states meet: a hover picture beats the selected one,
// being disabled suppresses the hover picture, and a custom pen drops the built-in outlines and
// the selected picture but not the hover picture.
void TestPageTiles::operationFrames_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("customPen");
    QTest::addColumn<QString>("selectedFrame");
    QTest::addColumn<QString>("hoverFrame");
    QTest::addColumn<QString>("look");
    QTest::newRow("plain") << false << false << false << false << "" << "" << "nothing";
    QTest::newRow("selected") << true << false << false << false << "" << "" << "selection outline";
    QTest::newRow("selected, frame picture") << true << false << false << false << "selected.png" << ""
                                             << "selected frame";
    QTest::newRow("hovered") << false << true << false << false << "" << "" << "thin outline";
    QTest::newRow("hovered, frame picture") << false << true << false << false << "" << "hover.png" << "hover frame";
    // The picture is set and the tile is entered, yet nothing may show: a disabled tile gives no
    // hover feedback.
    QTest::newRow("hovered, disabled") << false << true << true << false << "" << "hover.png" << "nothing";
    QTest::newRow("selected, custom pen") << true << false << false << true << "selected.png" << "" << "nothing";
    QTest::newRow("selected and hovered, custom pen") << true << true << false << true << "selected.png"
                                                      << "hover.png" << "hover frame";
    // Without the custom pen the same state gives the "thin outline" of the earlier hovered row.
    QTest::newRow("hovered, custom pen, no picture") << false << true << false << true << "" << "" << "nothing";
}

void TestPageTiles::operationFrames()
{
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(bool, disabled);
    QFETCH(bool, customPen);
    QFETCH(QString, selectedFrame);
    QFETCH(QString, hoverFrame);
    QFETCH(QString, look);
    CustomOperationNodeWidget tile(m_pictures.filePath(QStringLiteral("icon.png")), QSize(76, 46), Qt::white, 2, 8, 12,
                                   0, QString());
    // A black ground, so that a half-covered outline pixel still shows its colour.
    tile.setAutoFillBackground(true);
    // palette() returns a const reference, so a copy is changed and set back.
    QPalette palette = tile.palette();
    palette.setColor(QPalette::Window, Qt::black);
    tile.setPalette(palette);
    if (customPen)
        tile.setBorderPen(QPen(QColor(Qt::cyan), 1, Qt::DashLine));
    // The setters are called only for rows that name a picture. Otherwise the tile keeps its own
    // outlines, which the rows without pictures check.
    if (!selectedFrame.isEmpty())
        tile.setSelectedFrameImage(m_pictures.filePath(selectedFrame));
    if (!hoverFrame.isEmpty())
        tile.setHoverFrameImage(m_pictures.filePath(hoverFrame));
    tile.setSelected(selected);
    // The first argument disables the tile; the empty path brings no new icon. It comes before the
    // hover, so the tile is entered while already disabled.
    if (disabled)
        tile.setIcon(true, QString());
    if (hovered)
        enterTileOf(&tile);
    QCOMPARE(edgeLook(&tile), look);
}

void TestPageTiles::operationImageMode()
{
    CustomOperationNodeWidget tile(m_pictures.filePath(QStringLiteral("icon.png")),
                                   m_pictures.filePath(QStringLiteral("active.png")),
                                   m_pictures.filePath(QStringLiteral("disabled.png")), QSize(40, 30));
    // Image mode adds no border: the tile is exactly the size passed in, unlike the 76 x 46 card
    // that grows to 80 x 50.
    QCOMPARE(tile.size(), QSize(40, 30));
    const QPoint centre(20, 15);
    QCOMPARE(tile.grab().toImage().pixelColor(centre), QColor(Qt::red));
    tile.setSelected(true);
    QCOMPARE(tile.grab().toImage().pixelColor(centre), QColor(Qt::green));
    // The selection is cleared before the hover, so the green seen next can only come from
    // hovering.
    tile.setSelected(false);
    enterTileOf(&tile);
    QCOMPARE(tile.grab().toImage().pixelColor(centre), QColor(Qt::green));
    // The tile is still hovered here, so blue shows that the disabled state beats the hover. The
    // empty path leaves the disabled picture from the constructor in use.
    tile.setIcon(true, QString());
    QCOMPARE(tile.grab().toImage().pixelColor(centre), QColor(Qt::blue));
    // Enabled again with a new icon.
    tile.setIcon(false, m_pictures.filePath(QStringLiteral("disabled.png")));
    // Without the leave event the hover would still count, and the active picture would cover the
    // normal icon under test.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    QCOMPARE(tile.grab().toImage().pixelColor(centre), QColor(Qt::blue));
    // The new normal icon is the same blue file as the disabled picture, so the colour alone
    // cannot tell the two states apart. This check does.
    QVERIFY(tile.isEnabled());
}

void TestPageTiles::pageThumbnail_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<QString>("present");   // the file in the folder; empty: none
    QTest::addColumn<QString>("shown");     // "page": the page picture
    QTest::newRow("page 4 is Page5.png") << 4 << 3 << false << "Page5.png" << "page";
    QTest::newRow("missing, type 1") << 4 << 1 << false << "" << kDefaultPage;
    QTest::newRow("missing, type 8") << 4 << 8 << false << "" << kDefaultPage;
    QTest::newRow("missing, type 3") << 4 << 3 << false << "" << kLostPage;
    QTest::newRow("missing, placeholder, type 3") << 4 << 3 << true << "" << kLostPage;
    QTest::newRow("missing, placeholder, type 1") << 4 << 1 << true << "" << kDefaultPage;
    // A placeholder tile ignores the page picture that exists and shows the default one, even for
    // type 3. The same tile without the file shows the lost picture, as two rows above.
    QTest::newRow("present, placeholder") << 4 << 3 << true << "Page5.png" << kDefaultPage;
    // The name has to match in case as well, also on a file system that would open page5.png under
    // the name Page5.png.
    QTest::newRow("other names only") << 4 << 3 << false << "page5.png" << kLostPage;
    QTest::newRow("zero-padded name") << 4 << 3 << false << "Page05.png" << kLostPage;
    // The trailing slash tells the test to make a folder of that name, so a mere check that the
    // path exists is not enough.
    QTest::newRow("a folder by that name") << 4 << 3 << false << "Page5.png/" << kLostPage;
    QTest::newRow("first page") << 0 << 3 << false << "Page1.png" << "page";
}

void TestPageTiles::pageThumbnail()
{
    QFETCH(int, page);
    QFETCH(int, fileType);
    QFETCH(bool, placeholder);
    QFETCH(QString, present);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // chopped(1) drops the slash, so "Page5.png/" becomes a folder called Page5.png.
    if (present.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(folder.path()).mkdir(present.chopped(1)));
    else if (!present.isEmpty())
        QVERIFY(saveTilePicture(folder.filePath(present), Qt::red, QSize(32, 18)));
    SourcePageItemWidget item(2, page, fileType, folder.path(), placeholder);
    QCOMPARE(item.size(), QSize(136, 74));
    const QString expected = shown == QLatin1String("page") ? folder.filePath(present) : shown;
    // The path is checked twice: here as the item's choice, and below as what its picture node was
    // really given.
    QCOMPARE(item.thumbnailPath(), expected);
    auto *node = item.findChild<CustomImageNodeWidget *>();
    QVERIFY(node);
    QCOMPARE(node->imagePath(), expected);
}

void TestPageTiles::pageRefreshAndClick()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("Page3.png"));
    // Both items are built before Page3.png exists, so they start on the default picture of type
    // 1. Page 2 maps to Page3.png.
    SourcePageItemWidget waiting(5, 2, 1, folder.path(), false);
    SourcePageItemWidget held(5, 2, 1, folder.path(), true);
    QVERIFY(saveTilePicture(page, Qt::red, QSize(32, 18)));
    waiting.refreshThumbnail();
    // A placeholder stays on the default picture even when refreshed after its page has arrived.
    held.refreshThumbnail();
    QCOMPARE(waiting.findChild<CustomImageNodeWidget *>()->imagePath(), page);
    QCOMPARE(held.findChild<CustomImageNodeWidget *>()->imagePath(), kDefaultPage);

    waiting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&waiting));
    QSignalSpy clicked(&waiting, &SourcePageItemWidget::signalClickedPage);
    auto *node = waiting.findChild<CustomImageNodeWidget *>();
    // The node covers the whole item, so it is the node that receives the mouse, and (68, 37) is
    // its middle. The item must turn the node's click into its own signal.
    QCOMPARE(node->geometry(), QRect(0, 0, 136, 74));
    QTest::mouseClick(node, Qt::LeftButton, Qt::NoModifier, QPoint(68, 37));
    QCOMPARE(clicked.count(), 1);
    // The signal carries the first two constructor arguments unchanged: the page stays 2, although
    // its file is called Page3.png.
    QCOMPARE(clicked.at(0), (QList<QVariant>{5, 2, true}));
}

// A tall page's tile shows its heading, not its middle.
void TestPageTiles::pageThumbShowsThePageTop()
{
    // Only the top 40 of 400 rows are red. Scaled to fill a tile of 156 x 88, about 56 page rows
    // fit, so a cut from the top has its middle near row 28, in the red. A centred cut would show
    // blue only.
    QImage page(100, 400, QImage::Format_RGB32);
    page.fill(Qt::blue);
    // Format_RGB32 stores one QRgb per pixel, which allows whole rows to be filled through the
    // scan line pointer.
    for (int y = 0; y < 40; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(page.scanLine(y)), page.width(), qRgb(255, 0, 0));
    PageThumbWidget tile(nullptr, false, 1, 3);
    tile.updateThumbnail(page);
    const QImage shown = tile.grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

void TestPageTiles::pageThumbLabel_data()
{
    QTest::addColumn<bool>("withLabel");
    QTest::newRow("label shown") << true;
    QTest::newRow("label switched off") << false;
}

void TestPageTiles::pageThumbLabel()
{
    QFETCH(bool, withLabel);
    PageThumbWidget tile(nullptr, withLabel, 3, 12);
    QCOMPARE(tile.size(), QSize(156, 88));
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("pageLabel")) != nullptr, withLabel);
    // Counts labels of whatever name, so switching the label off must leave none behind, not just
    // rename it.
    QCOMPARE(tile.findChildren<QLabel *>().size(), withLabel ? 1 : 0);
    tile.resize(156, 88);
    // Without a label the lookups below would return null.
    if (!withLabel)
        return;
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("pageLabel"))->text(), QStringLiteral("3/12"));
    // The label keeps 2 pixels from the left and from the bottom: 75 + 11 = 86 of 88.
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("pageLabel"))->pos(), QPoint(2, 75));
    QCOMPARE(tile.findChild<QLabel *>(QStringLiteral("pageLabel"))->height(), 11);
}

// Moves are Manhattan lengths against a start-drag distance of 10: 9 is a
// click, 10 is none; a selected tile reports nothing; a right release near
// an earlier left press counts.
void TestPageTiles::pageThumbClicks_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    QTest::newRow("still") << false << int(Qt::LeftButton) << QPoint(20, 20) << 1;
    // |25 - 20| + |24 - 20| = 9. One more pixel in the next row reaches the distance of 10, and
    // the click is lost.
    QTest::newRow("moved 9") << false << int(Qt::LeftButton) << QPoint(25, 24) << 1;
    QTest::newRow("moved 10") << false << int(Qt::LeftButton) << QPoint(25, 25) << 0;
    QTest::newRow("selected") << true << int(Qt::LeftButton) << QPoint(20, 20) << 0;
    QTest::newRow("right release near the press") << false << int(Qt::RightButton) << QPoint(21, 20) << 1;
}

void TestPageTiles::pageThumbClicks()
{
    QFETCH(bool, selected);
    QFETCH(int, releaseButton);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    // The distance is an application-wide setting. It is put back before the first check, because
    // a failing QCOMPARE returns from the function and would leave 10 in force for later tests.
    const int distance = QApplication::startDragDistance();
    QApplication::setStartDragDistance(10);
    PageThumbWidget tile(nullptr, true, 4, 9);
    tile.setSelectedState(selected);
    QSignalSpy clicked(&tile, &PageThumbWidget::signalClicked);
    QTest::mousePress(&tile, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(&tile, Qt::MouseButton(releaseButton), Qt::NoModifier, release);
    QApplication::setStartDragDistance(distance);
    QCOMPARE(clicked.count(), clicks);
    // The signal reports the page number as the constructor got it; in this widget it counts from
    // 1, as the "3/12" label shows.
    if (clicks)
        QCOMPARE(clicked.first().first().toInt(), 4);
}

// The path is asked on a pool thread; the picture shows on the GUI thread.
// A tile gone before its load ran is never asked.
void TestPageTiles::pageThumbReadsItsPath()
{
    const QString page = m_pictures.filePath(QStringLiteral("Thumbnail2.png"));
    QVERIFY(saveTilePicture(page, Qt::red, QSize(162, 99)));
    // The path is filled in only when the question comes from another thread. If the tile asked on
    // the GUI thread, the path would stay empty and the wait below would run out.
    auto answer = [page](int pageNo, QString &path) {
        if (pageNo == 2 && QThread::currentThread() != qApp->thread())
            path = page;
    };
    PageThumbWidget tile(nullptr, true, 2, 3);
    // The connection must be direct: the slot answers through a reference, so it has to run inside
    // the emission. A queued call could not hand the path back to the waiting pool thread.
    connect(&tile, &PageThumbWidget::signalGetPageThumb, &tile, answer, Qt::DirectConnection);
    QTRY_COMPARE(tile.findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))->imagePath(), page);
    // (78, 44) is the middle of a 156 x 88 picture.
    QCOMPARE(tile.findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))->currentImage().pixelColor(78, 44), QColor(Qt::red));
    QImage blue(162, 99, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // An image given directly replaces the loaded one at once, with no wait in between.
    tile.updateThumbnail(blue);
    QCOMPARE(tile.findChild<CustomImageNodeWidget *>(QStringLiteral("pageImage"))->currentImage().pixelColor(78, 44), QColor(Qt::blue));

    int asked = 0;
    // The tile is deleted before control returns to the event loop, so its load is still
    // outstanding when it goes.
    QPointer<PageThumbWidget> gone = new PageThumbWidget(nullptr, true, 1, 3);
    connect(gone, &PageThumbWidget::signalGetPageThumb, gone, [&asked](int, QString &) { ++asked; },
            Qt::DirectConnection);
    delete gone;
    // The event loop gets time to start a load that was left behind, and the pool is then drained.
    // Only after both does a count of 0 mean that nobody asked.
    QTest::qWait(30);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(asked, 0);
}

void TestPageTiles::selectFileChoices_data()
{
    QTest::addColumn<int>("choice");   // 0 "Local", 1 "Drive"
    QTest::newRow("local") << 0;
    QTest::newRow("drive") << 1;
}

void TestPageTiles::selectFileChoices()
{
    QFETCH(int, choice);
    SelectFileDialog dialog;
    QCOMPARE(dialog.size(), QSize(186, 116));
    QSignalSpy local(&dialog, &SelectFileDialog::signalOpenLocalFile);
    QSignalSpy drive(&dialog, &SelectFileDialog::signalOpenCloudDisk);
    // A second top-level window that can take the activation away from the dialog between the
    // rounds.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.move(400, 400);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    // Reusable: shown again after the user worked elsewhere, it works as before.
    for (int round = 1; round <= 2; ++round) {
        dialog.show();
        // Focus arrives through the event loop, so the click has to wait for it.
        QTRY_VERIFY(dialog.hasFocus());
        // The buttons are picked by position: the local choice must stay the first child button
        // and the drive the second.
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(choice), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // The spies live through both rounds, so the chosen one stands at 1 and then 2. A second
        // emission per click, or one from the other button, would break the count.
        QCOMPARE(local.count(), choice == 0 ? round : 0);
        QCOMPARE(drive.count(), choice == 1 ? round : 0);
        QSignalSpy &chosen = choice == 0 ? local : drive;
        QCOMPARE(chosen.last().at(0).toBool(), false);
        // Takes the focus away after the dialog has hidden, so the next show() has to win it back.
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    }
}

void TestPageTiles::selectFileHidesOnFocusLoss()
{
    SelectFileDialog dialog;
    QSignalSpy local(&dialog, &SelectFileDialog::signalOpenLocalFile);
    QSignalSpy drive(&dialog, &SelectFileDialog::signalOpenCloudDisk);
    dialog.show();
    // The dialog must hold the focus first, or there would be no loss for it to react to.
    QTRY_VERIFY(dialog.hasFocus());

    QWidget elsewhere;
    elsewhere.resize(200, 100);
    elsewhere.move(400, 400);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    // Focus changes are delivered by the event loop, hence the retrying check.
    QTRY_VERIFY(!dialog.isVisible());
    // Dismissing the pop-up is not a choice: neither signal may fire.
    QCOMPARE(local.count() + drive.count(), 0);
}

OCUVI_TEST_CLASS(TestPageTiles)
#include "tst_pagetiles.moc"
