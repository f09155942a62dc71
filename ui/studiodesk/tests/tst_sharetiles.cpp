// The share window's tiles: a screen tile's ten pictures and its closed
// capture, the pre-scaling of screen pictures, a window tile's given picture,
// the live picture of another program's window (its colour, its visible part
// in a scrolled list, nothing while scrolled out, a window that ends), the
// placement arithmetic and the title.
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/pictures/ThumbnailPlacement.h"
#include "studiodesk/channelmanager/desktopOrAppSourceItemWidget.h"
#include "studiodesk/channelmanager/pictures/WindowPreviewWorker.h"

#include "TestSuite.h"
#include "XWindowHelper.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Any thread: the windows a live picture's worker has read so far.
class WindowPreviewWorkerTestAccess
{
public:
    static int grabCount(const WindowPreviewWorker &worker) { return worker.m_grabs; }
};

// The window a share tile shows and where its picture stands.
class ShareTileTestAccess
{
public:
    static const shareScreenInfo &shareTarget(const desktopOrAppSourceItemWidget &tile) { return tile.m_target; }
    // A reference into the tile, so a read after updateThumbnail() gives the new placement.
    static const ThumbnailPlacement &placement(const desktopOrAppSourceItemWidget &tile) { return tile.m_placement; }
    static int refreshCount(const desktopOrAppSourceItemWidget &tile) { return tile.m_iRefreshCount; }
    static bool isRefreshing(const desktopOrAppSourceItemWidget &tile) { return tile.m_refreshTimer.isActive(); }
    static bool isCaptureOpen(const desktopOrAppSourceItemWidget &tile) { return tile.m_pCapture != nullptr; }
    // The window picture a window tile was given, fitted to its picture area.
    static QImage windowPicture(const desktopOrAppSourceItemWidget &tile) { return tile.m_windowPicture; }
    // Windows read for the live picture so far.
    static int liveGrabCount(const desktopOrAppSourceItemWidget &tile)
    {
        // A tile without a worker counts as zero windows read.
        return tile.m_pPreviewWorker ? WindowPreviewWorkerTestAccess::grabCount(*tile.m_pPreviewWorker) : 0;
    }
};

namespace {

// Type 8 makes a window tile, whose nodeKind() is 12. A window of 0 stands for a tile with no live
// window behind it. The process id is left unset, which lets a test see that the tile finds it by
// itself.
shareScreenInfo windowTarget(quint64 window, const QString &title = QStringLiteral("Editor"))
{
    shareScreenInfo info;
    info.type = 8;
    info.target.hwnd = window;
    info.target.title = title;
    return info;
}

bool nearInShareTiles(const QColor &colour, const QColor &wanted)
{
    // The limit is strict and applies to each channel: for a wanted green of 192, values from 169
    // to 215 pass. The green and blue used for the window halves are much further apart than that,
    // so one cannot pass for the other.
    return qAbs(colour.red() - wanted.red()) < 24 && qAbs(colour.green() - wanted.green()) < 24
        && qAbs(colour.blue() - wanted.blue()) < 24;
}

} // namespace

class TestShareTiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void preScaling_data();
    void preScaling();
    void placementArithmetic();
    void screenTileTakesTenPictures();
    void givenWindowPictureIsFittedAndCentred();
    void titleIsElidedPlainText();
    void livePictureShowsTheWindow();
    void scrolledTileShowsItsVisiblePart();
    void endedWindowLeavesAWorkingTile();

private:
    // A helper window of its own and a tile for it inside a scrolling list.
    desktopOrAppSourceItemWidget *listTile(XWindowHelper &helper, const XWindowHelper::Window &window);

    // Owns the scroll area, the list and the tile through Qt's parent chain. The tile pointer from
    // listTile() is therefore valid until cleanup() and must not be deleted by a test.
    std::unique_ptr<QWidget> m_host;
    // Not owned: it belongs to m_host and is set by listTile().
    QScrollArea *m_scroll = nullptr;
};

void TestShareTiles::cleanup()
{
    m_host.reset();
    // The reset above has deleted the scroll area, so the pointer is cleared with it.
    m_scroll = nullptr;
}

void TestShareTiles::preScaling_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("scaled");
    // The expected sizes cover three times the 154x90 passed in, that is 462x270, with the
    // proportions kept. Here 1080 comes down to 270, which gives a width of 480; in the next row
    // 2560 comes down to 462 and the height 288.75 is cut to 288.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(480, 270);
    QTest::newRow("2560x1600") << QSize(2560, 1600) << QSize(462, 288);
    // Already below 462x270 in both directions, and pictures are not enlarged.
    QTest::newRow("400x250") << QSize(400, 250) << QSize(400, 250);
    // One pixel wide, so scaling it down would leave no width; the size comes back as it was.
    QTest::newRow("1x5000 unchanged") << QSize(1, 5000) << QSize(1, 5000);
    QTest::newRow("0x0") << QSize(0, 0) << QSize(0, 0);
}

void TestShareTiles::preScaling()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, scaled);
    QCOMPARE(desktopOrAppSourceItemWidget::preScaledSize(picture, QSize(154, 90)), scaled);
}

void TestShareTiles::placementArithmetic()
{
    const QSize tile(154, 112);
    const QRect whole(0, 0, 154, 112);
    const ThumbnailPlacement atOne = ThumbnailPlacement::compute(tile, whole, QSize(1920, 1080), 1.0);
    // The picture area starts 3 pixels in and is 148x84, which leaves 25 rows of the tile below
    // it. A 16:9 picture 148 wide is 83.25 high, cut to 83, so it fills all but one row.
    QCOMPARE(atOne.area, QRect(3, 3, 148, 84));
    QCOMPARE(atOne.destination, QRect(3, 3, 148, 83));
    QCOMPARE(atOne.shown, atOne.destination);
    QCOMPARE(atOne.source, QRect(0, 0, 1920, 1080));

    const ThumbnailPlacement atOneAndHalf = ThumbnailPlacement::compute(tile, whole, QSize(1280, 720), 1.5);
    // The area is in scaled pixels: 148 and 84 times 1.5 make 222 and 126. The fitted height, 222
    // * 9 / 16 = 124.875, is again cut down, to 124.
    QCOMPARE(atOneAndHalf.area.size(), QSize(222, 126));
    QCOMPARE(atOneAndHalf.destination.size(), QSize(222, 124));

    // Half out at the top: the lower half of the window.
    const ThumbnailPlacement half = ThumbnailPlacement::compute(tile, QRect(0, 42, 154, 70), QSize(1280, 720), 1.0);
    QVERIFY(half.visible);
    QCOMPARE(half.shown.top(), 3 + 42);
    // Cutting 42 of the 83 picture rows cuts 42 * 720 / 83, about 364, rows of the window. That is
    // not exactly half, hence the margin of 10 around 360; the bottom edge must still be the
    // window's last row, 719.
    QVERIFY(qAbs(half.source.top() - 360) <= 10);
    QCOMPARE(half.source.bottom(), 719);

    // Three ways to have nothing to draw: no visible part of the tile, an invalid window size, and
    // a window so narrow that it is less than a pixel wide once 5000 rows are fitted into 84.
    const ThumbnailPlacement out = ThumbnailPlacement::compute(tile, QRect(), QSize(1280, 720), 1.0);
    QVERIFY(!out.visible);
    QVERIFY(!ThumbnailPlacement::compute(tile, whole, QSize(), 1.0).visible);
    QVERIFY(!ThumbnailPlacement::compute(tile, whole, QSize(1, 5000), 1.0).visible);
}

void TestShareTiles::screenTileTakesTenPictures()
{
    shareScreenInfo info;
    info.type = 7;
    info.target.title = QStringLiteral("Screen 1");
    desktopOrAppSourceItemWidget tile(QStringLiteral("s"), QStringLiteral("c"), 0, info, nullptr, nullptr);
    QCOMPARE(tile.nodeKind(), 11);
    // The capture opens with the tile, before it is first shown.
    QVERIFY(ShareTileTestAccess::isCaptureOpen(tile));
    tile.show();
    tile.hide();
    // Hiding does not stop it; only the tenth picture does.
    QVERIFY(ShareTileTestAccess::isRefreshing(tile));
    QTRY_COMPARE_WITH_TIMEOUT(ShareTileTestAccess::refreshCount(tile), 10, TestSuite::guardMs(20000));
    QVERIFY(!ShareTileTestAccess::isRefreshing(tile));
    // The capture is let go after the tenth picture, yet the last picture stays in the image node.
    QVERIFY(!ShareTileTestAccess::isCaptureOpen(tile));
    QVERIFY(!tile.findChild<CustomImageNodeWidget *>(QStringLiteral("shareImageNode"))->currentImage().isNull());
    tile.show();
    // Showing a finished tile again must not start another round, so the timer stays idle and the
    // count stays at 10.
    QVERIFY(!ShareTileTestAccess::isRefreshing(tile));
    QCOMPARE(ShareTileTestAccess::refreshCount(tile), 10);
}

void TestShareTiles::givenWindowPictureIsFittedAndCentred()
{
    shareScreenInfo info = windowTarget(0);
    info.target.thumbnail = QImage(1920, 1080, QImage::Format_RGB32);
    info.target.thumbnail.fill(Qt::red);
    // Has to come before the tile is made, as the warning is expected from its construction. The
    // test also fails if the message never appears, so this line checks that the attempt was made
    // and refused.
    QTest::ignoreMessage(QtWarningMsg, "DwmRegisterThumbnail failed");
    desktopOrAppSourceItemWidget tile(QStringLiteral("s"), QStringLiteral("c"), 2, info, nullptr, nullptr);
    QCOMPARE(tile.nodeKind(), 12);
    // The same fit as in placementArithmetic(): 1920x1080 becomes 148x83.
    QCOMPARE(ShareTileTestAccess::windowPicture(tile).size(), QSize(148, 83));
    const QImage shown = tile.grab().toImage();
    // Column 77 is the middle of the 154 wide tile. A picture 83 rows high that covers row 6 but
    // not row 4 starts at row 5 or 6 and ends at row 87 or 88, so row 89 must be free of red too.
    QCOMPARE(shown.pixelColor(77, 45), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(77, 6), QColor(Qt::red));
    QVERIFY(shown.pixelColor(77, 4) != QColor(Qt::red));
    QVERIFY(shown.pixelColor(77, 89) != QColor(Qt::red));

    QSignalSpy clicked(&tile, &desktopOrAppSourceItemWidget::signalClickedItem);
    QTest::mouseClick(tile.findChild<CustomImageNodeWidget *>(QStringLiteral("shareImageNode")), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QCOMPARE(clicked.count(), 1);
    // The 2 is the number given to the constructor above; it is not zero, so a default value could
    // not pass for it.
    QCOMPARE(clicked.first(), (QList<QVariant>{2, true}));
}

void TestShareTiles::titleIsElidedPlainText()
{
    // The tags must show up as typed, and a hundred letters are far too wide for the tile, so the
    // text has to be cut.
    const QString title = QStringLiteral("<b>Report</b> ") + QString(100, QLatin1Char('w'));
    shareScreenInfo info;
    info.type = 5;
    info.target.title = title;
    desktopOrAppSourceItemWidget tile(QStringLiteral("s"), QStringLiteral("c"), 0, info, nullptr, nullptr);
    QCOMPARE(tile.nodeKind(), 0);
    auto *label = tile.findChild<QLabel *>();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().startsWith(QStringLiteral("<b>Report")));
    // U+2026, the single ellipsis character, not three dots.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    // Measured with the label's own font, so the limit holds whatever font the machine has.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= 150);
}

desktopOrAppSourceItemWidget *TestShareTiles::listTile(XWindowHelper &helper, const XWindowHelper::Window &window)
{
    // Failures come back as null, which the callers check with QVERIFY; that macro cannot be used
    // in here because the function returns a value.
    if (!helper.start())
        return nullptr;
    // The window is opened first because the tile needs its id when it is made.
    const quint64 id = helper.open(QStringLiteral("w"), window);
    if (!id)
        return nullptr;
    m_host = std::make_unique<QWidget>();
    // The host takes rows 100 to 299 of the screen and the tests place their windows from row 300
    // on, so neither covers the other.
    m_host->setGeometry(900, 100, 200, 200);
    auto *layout = new QVBoxLayout(m_host.get());
    // With no margins and no frame the viewport starts at the host's corner, and a scroll value
    // translates directly into list rows.
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_host.get());
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll);
    auto *list = new QWidget;
    list->setFixedSize(160, 800);
    // The list is the tile's parent, so the tile scrolls with it; m_host is passed separately as
    // the top-level window around it.
    auto *tile = new desktopOrAppSourceItemWidget(QStringLiteral("s"), QStringLiteral("c"), 1,
                                                  windowTarget(id, window.title), m_host.get(), list);
    tile->move(0, 300);
    m_scroll->setWidget(list);
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    // setValue() clamps to the bar's current range, so it waits until the area is laid out. The
    // tile at row 300 then stands at row 50 of the 200 row viewport, and its 112 rows are fully
    // visible.
    m_scroll->verticalScrollBar()->setValue(250);
    return tile;
}

void TestShareTiles::livePictureShowsTheWindow()
{
    XWindowHelper helper;
    XWindowHelper::Window window;
    window.title = QStringLiteral("Live");
    window.size = QSize(1280, 720);
    window.pos = QPoint(0, 300);
    window.fill = QColor(0, 192, 0);
    desktopOrAppSourceItemWidget *tile = listTile(helper, window);
    QVERIFY(tile);
    // windowTarget() did not set a process id, so the tile must have worked it out from the
    // window.
    QCOMPARE(ShareTileTestAccess::shareTarget(*tile).target.processId, int(helper.processId()));
    // The pictures come from a worker, so the first one is waited for rather than expected at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(!tile->livePicture().isNull(), TestSuite::guardMs(10000));
    QCOMPARE(tile->livePicture().size(), QSize(148, 83));
    QVERIFY(nearInShareTiles(tile->livePicture().pixelColor(74, 41), window.fill));
    // Nearly the same point as above, moved by the 3 pixel margin into the tile's coordinates. It
    // is polled because the tile may paint later than the picture arrives.
    QTRY_VERIFY(nearInShareTiles(tile->grab().toImage().pixelColor(77, 45), window.fill));
}

void TestShareTiles::scrolledTileShowsItsVisiblePart()
{
    XWindowHelper helper;
    XWindowHelper::Window window;
    window.size = QSize(1280, 720);
    window.pos = QPoint(0, 300);
    window.fill = QColor(0, 192, 0);
    window.lowerFill = QColor(0, 0, 224);
    desktopOrAppSourceItemWidget *tile = listTile(helper, window);
    QVERIFY(tile);
    QTRY_VERIFY_WITH_TIMEOUT(!tile->livePicture().isNull(), TestSuite::guardMs(10000));

    // Half out at the top: only the window's lower, blue half is left.
    m_scroll->verticalScrollBar()->setValue(300 + 56);
    // The call places the picture for the new scroll position right away. With 56 of the tile's
    // rows out of view, more than half of the 83 picture rows are gone, and with them all of the
    // green upper half. True means the window is still there.
    QVERIFY(tile->updateThumbnail());
    QVERIFY(ShareTileTestAccess::placement(*tile).visible);
    QTRY_VERIFY_WITH_TIMEOUT(!tile->livePicture().isNull(), TestSuite::guardMs(10000));
    const QImage half = tile->livePicture();
    // A picture left from the earlier, full placement would be 83 rows high and fail here.
    QCOMPARE(half.size(), ShareTileTestAccess::placement(*tile).shown.size());
    // One row in from the top and from the bottom, clear of blending at the very edge.
    QVERIFY(nearInShareTiles(half.pixelColor(half.width() / 2, 1), window.lowerFill));
    QVERIFY(nearInShareTiles(half.pixelColor(half.width() / 2, half.height() - 2), window.lowerFill));

    // Fully out: nothing more is grabbed.
    m_scroll->verticalScrollBar()->setValue(300 + 130);
    // The tile ends at row 412 and the view now starts at row 430. The result is still true, as
    // the window lives on; being out of sight shows in the placement instead.
    QVERIFY(tile->updateThumbnail());
    QVERIFY(!ShareTileTestAccess::placement(*tile).visible);
    // Gives a read already under way time to finish before the count is taken; the longer wait
    // after it must then add none.
    QTest::qWait(400);
    const int grabs = ShareTileTestAccess::liveGrabCount(*tile);
    QTest::qWait(800);
    QCOMPARE(ShareTileTestAccess::liveGrabCount(*tile), grabs);
}

void TestShareTiles::endedWindowLeavesAWorkingTile()
{
    XWindowHelper helper;
    XWindowHelper::Window window;
    window.size = QSize(640, 360);
    window.pos = QPoint(0, 300);
    desktopOrAppSourceItemWidget *tile = listTile(helper, window);
    QVERIFY(tile);
    QTRY_VERIFY_WITH_TIMEOUT(!tile->livePicture().isNull(), TestSuite::guardMs(10000));
    QVERIFY(helper.close(QStringLiteral("w")));
    QTRY_VERIFY_WITH_TIMEOUT(tile->livePicture().isNull(), TestSuite::guardMs(10000));
    // False tells an ended window from one merely scrolled out, for which the same call gives
    // true.
    QVERIFY(!tile->updateThumbnail());

    QSignalSpy clicked(tile, &desktopOrAppSourceItemWidget::signalClickedItem);
    QTest::mouseClick(tile->findChild<CustomImageNodeWidget *>(QStringLiteral("shareImageNode")), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    // Without its window the tile still takes clicks and can still be selected.
    QCOMPARE(clicked.count(), 1);
    tile->setSelected(true);
    QVERIFY(tile->findChild<CustomImageNodeWidget *>(QStringLiteral("shareImageNode"))->isSelected());

    // A window that never existed: no picture, the same working tile.
    QTest::ignoreMessage(QtWarningMsg, "DwmRegisterThumbnail failed");
    desktopOrAppSourceItemWidget never(QStringLiteral("s"), QStringLiteral("c"), 0, windowTarget(0x7ffffff0), nullptr,
                                       nullptr);
    QVERIFY(never.livePicture().isNull());
    // Painting has to work with neither a picture nor a host window.
    QVERIFY(!never.grab().isNull());
}

OCUVI_TEST_CLASS(TestShareTiles)
#include "tst_sharetiles.moc"
