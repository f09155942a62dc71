// The picture tile: sizes and cursors by kind, the preparation of its
// thumbnail (cover, cut and round, fit for stickers, placeholder art unscaled,
// nothing for a node without a size), which click wins by kind and state,
// the download states of avatars and the page tag.
#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/pictures/ThumbnailPreparation.h"

#include "TestSuite.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A single colour survives scaling unchanged, so tests can compare the prepared centre exactly.
// The pixel count is taken in 64 bits so that large sides cannot overflow it.
QImage pictureInImageNodeWidget(int width, int height, QColor colour = Qt::red)
{
    // A huge one one bit deep, both its colours the wanted one.
    if (qint64(width) * height > 10000000) {
        // At 10000 x 10000 one bit per pixel takes about 12.5 MB, where RGB32 would take 400 MB.
        // With both table entries equal, the fill value does not affect the colour.
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({colour.rgb(), colour.rgb()});
        image.fill(0);
        return image;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Delivered at once and without the real cursor. The event carries no position, so the tile learns
// that it is hovered but not where.
void enterTile(QWidget *widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

// The position is in widget coordinates, margins included, and press and release share it, so the
// pair is a click without a drag.
void clickTileAt(QWidget *widget, const QPoint &pos)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// Every signal of a tile, by name with its arguments.
class NodeSignals
{
public:
    // The lambdas write into this object, so it must live as long as the tile can emit. The point
    // sent with signalShowMore is left out of the log; only the index is compared.
    explicit NodeSignals(CustomImageNodeWidget *node)
    {
        QObject::connect(node, &CustomImageNodeWidget::signalItemClicked,
                         [this](int i, bool s) { note("clicked", {i, s}); });
        QObject::connect(node, &CustomImageNodeWidget::signalShowMore, [this](int i, QPoint) { note("more", {i}); });
        QObject::connect(node, &CustomImageNodeWidget::signalPauseOrPlay,
                         [this](int i, bool p) { note("play", {i, p}); });
        QObject::connect(node, &CustomImageNodeWidget::signalShowPages, [this](int i) { note("pages", {i}); });
        QObject::connect(node, &CustomImageNodeWidget::signalDeleteItem, [this](int i) { note("delete", {i}); });
        QObject::connect(node, &CustomImageNodeWidget::signalToDownload,
                         [this](int i, bool s) { note("download", {i, s}); });
    }
    QString all() const { return m_seen.join(QLatin1Char(';')); }

private:
    // Joins the name and the values with spaces. QVariant writes a bool as a word, so index 3 with
    // true gives "clicked 3 true".
    void note(const char *name, const QVariantList &values)
    {
        QStringList parts{QString::fromLatin1(name)};
        for (const QVariant &value : values)
            parts << value.toString();
        m_seen << parts.join(QLatin1Char(' '));
    }
    QStringList m_seen;
};

} // namespace

// Each test builds its own tile on the stack, without parent or shared fixture. The data tables
// pair a kind and state with the expected size, picture or signal log. Setters take effect at
// once, but clicks on icons depend on areas left by the last painting, so those tests enter and
// grab the tile before clicking. The cut is also checked by itself through
// ThumbnailPreparation::coverCut, without a widget.
class TestImageNodeWidget : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndCursorByKind_data();
    void sizeAndCursorByKind();
    void thumbnailPreparation_data();
    void thumbnailPreparation();
    void coverCutsTheMiddle();
    void clickPrecedence_data();
    void clickPrecedence();
    void downloadStates();
    void pageTagCountsFromOne();
};

void TestImageNodeWidget::sizeAndCursorByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("widgetSize");
    QTest::addColumn<bool>("pointingHand");
    // Each row passes a node of 86 x 48. Most tiles add 2 on every side, giving 90 x 52; the
    // holder adds nothing. Source rows ignore the node: 154 x 92 is a picture of 142 x 80 with 6
    // on each side, and the document tile is 12 wider.
    QTest::newRow("0 holder") << 0 << QSize(86, 48) << false;
    QTest::newRow("1 background") << 1 << QSize(90, 52) << true;
    QTest::newRow("4 camera row") << 4 << QSize(154, 92) << false;
    QTest::newRow("6 document") << 6 << QSize(166, 92) << false;
    QTest::newRow("7 page") << 7 << QSize(90, 52) << false;
    QTest::newRow("12 share") << 12 << QSize(90, 52) << false;
    QTest::newRow("16 avatar") << 16 << QSize(90, 52) << true;
    QTest::newRow("17 media item") << 17 << QSize(90, 52) << false;
    QTest::newRow("18 as 15") << 18 << QSize(154, 92) << false;
}

void TestImageNodeWidget::sizeAndCursorByKind()
{
    QFETCH(int, kind);
    QFETCH(QSize, widgetSize);
    QFETCH(bool, pointingHand);
    CustomImageNodeWidget node(QString(), QSize(86, 48), kind, 2, 2, 2, nullptr);
    QCOMPARE(node.size(), widgetSize);
    QCOMPARE(node.cursor().shape() == Qt::PointingHandCursor, pointingHand);
    // Tracking delivers mouse moves with no button held. Among the kinds listed, only 6 turns it
    // on.
    QCOMPARE(node.hasMouseTracking(), kind == 6);
}

void TestImageNodeWidget::thumbnailPreparation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("nodeSize");
    QTest::addColumn<QString>("imagePath");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("prepared");
    QTest::addColumn<bool>("rounded");
    // Cover takes the larger scale: 86 / 1920 beats 48 / 1080 and gives 86 x 48.4, so next to
    // nothing is cut.
    QTest::newRow("1920x1080 in kind 1") << 1 << QSize(86, 48) << "" << QSize(1920, 1080) << QSize(86, 48) << true;
    QTest::newRow("400x100 in kind 2") << 2 << QSize(80, 48) << "" << QSize(400, 100) << QSize(80, 48) << true;
    // Fit takes the smaller scale, 80 / 400 = 0.2, which gives 80 x 20. Nothing is cut and the
    // corners stay square.
    QTest::newRow("400x100 fitted in kind 3") << 3 << QSize(80, 48) << "" << QSize(400, 100) << QSize(80, 20)
                                              << false;
    // Fitting also enlarges: 46 / 10 is the smaller scale, so 10 x 10 becomes 46 x 46.
    QTest::newRow("small sticker grows") << 9 << QSize(76, 46) << "" << QSize(10, 10) << QSize(46, 46) << false;
    // The tile's path alone marks the picture as placeholder art. The image handed over is a plain
    // 60 x 40 one, and it keeps its size.
    QTest::newRow("default art unscaled") << 4 << QSize(86, 48) << ":/resources/channels/file_default.png"
                                          << QSize(60, 40) << QSize(60, 40) << false;
    // Kind 6 prepares for 110 x 70 whatever the node's 142 x 80 says, and the next row shows that
    // small pictures are enlarged to it.
    QTest::newRow("kind 6 at 110x70") << 6 << QSize(142, 80) << "" << QSize(1920, 1080) << QSize(110, 70) << true;
    QTest::newRow("kind 6 small") << 6 << QSize(142, 80) << "" << QSize(20, 20) << QSize(110, 70) << true;
    // A default QSize is invalid, -1 by -1. Like the zero height below, it leaves no picture at
    // all.
    QTest::newRow("kind 0 without size") << 0 << QSize() << "" << QSize(100, 100) << QSize() << false;
    QTest::newRow("zero height") << 5 << QSize(86, 0) << "" << QSize(100, 100) << QSize() << false;
    // Scaling the whole picture to cover the node would need 142 x 710000 pixels before the cut.
    QTest::newRow("1 x 5000") << 5 << QSize(142, 80) << "" << QSize(1, 5000) << QSize(142, 80) << true;
    // Fitting 5000 rows into 48 leaves a width of about 0.01 pixel, which rounds to nothing, so no
    // picture is kept.
    QTest::newRow("1 x 5000 fitted") << 3 << QSize(80, 48) << "" << QSize(1, 5000) << QSize() << false;
    QTest::newRow("0 x 0") << 1 << QSize(86, 48) << "" << QSize(0, 0) << QSize() << false;
    QTest::newRow("10000 x 10000") << 1 << QSize(86, 48) << "" << QSize(10000, 10000) << QSize(86, 48) << true;
}

void TestImageNodeWidget::thumbnailPreparation()
{
    QFETCH(int, kind);
    QFETCH(QSize, nodeSize);
    QFETCH(QString, imagePath);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, prepared);
    QFETCH(bool, rounded);
    CustomImageNodeWidget node(imagePath, nodeSize, kind, 2, 8, 8, nullptr);
    // An empty size becomes a null image, the input of the 0 x 0 row.
    node.setThumbnailImage(pictureSize.isEmpty() ? QImage() : pictureInImageNodeWidget(pictureSize.width(), pictureSize.height()));
    const QImage shown = node.currentImage();
    // An empty expected size means that no picture may be stored. Returning here keeps the pixel
    // checks below away from a null image.
    if (prepared.isEmpty()) {
        QVERIFY(shown.isNull());
        return;
    }
    QCOMPARE(shown.size(), prepared);
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    // Half alpha is the dividing line, so a smoothed corner still counts as rounded and an opaque
    // one does not.
    QCOMPARE(shown.pixelColor(0, 0).alpha() < 128, rounded);
    // Painting draws it wherever it lies, also with placeholder art missing.
    QVERIFY(!node.grab().isNull());
}

void TestImageNodeWidget::coverCutsTheMiddle()
{
    // The larger scale is 48 / 100, giving 192 x 48. The 112 surplus columns are split evenly, so
    // the cut starts at 56. The cut is measured in the scaled picture, not in the source.
    const ThumbnailPreparation::CoverCut wide = ThumbnailPreparation::coverCut(QSize(400, 100), QSize(80, 48));
    QCOMPARE(wide.scaled, QSize(192, 48));
    QCOMPARE(wide.cut, QRect(56, 0, 80, 48));
    // A tall page cut from its top or from both ends.
    QCOMPARE(ThumbnailPreparation::coverCut(QSize(100, 400), QSize(80, 48)).cut, QRect(0, 136, 80, 48));
    // Scaled to 80 x 320, the page has 272 rows too many. Split evenly, the cut starts at row 136;
    // with the last argument true it starts at the top.
    QCOMPARE(ThumbnailPreparation::coverCut(QSize(100, 400), QSize(80, 48), true).cut, QRect(0, 0, 80, 48));
    const ThumbnailPreparation::CoverCut full = ThumbnailPreparation::coverCut(QSize(1920, 1080), QSize(86, 48));
    QCOMPARE(full.scaled, QSize(86, 48));
    QCOMPARE(full.cut, QRect(0, 0, 86, 48));

    // Red ends and a green middle: only green survives the cut.
    QImage strip = pictureInImageNodeWidget(400, 100, Qt::red);
    for (int y = 0; y < 100; ++y) {
        // The cut keeps source columns 117 to 283 or so. Green covers 120 to 279, which lands on
        // about 1.6 to 78.4 in the tile, so the probes at 2 and 77 lie just inside it and a small
        // shift would show red.
        for (int x = 120; x < 280; ++x)
            strip.setPixelColor(x, y, Qt::green);
    }
    CustomImageNodeWidget node(QString(), QSize(80, 48), 2, 2, 0, 0, nullptr);
    node.setThumbnailImage(strip);
    const QImage shown = node.currentImage();
    QCOMPARE(shown.pixelColor(2, 24), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(77, 24), QColor(Qt::green));
}

void TestImageNodeWidget::clickPrecedence_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("emitted");
    // Source rows: picture area (6, 6, 142, 80); the more icon 20 x 20 at
    // (124, 10); the play button 32 x 32 in the middle.
    const QPoint more(130, 15);
    // Centre of the picture area: 6 + 142 / 2 and 6 + 80 / 2.
    const QPoint middle(77, 46);
    const QPoint corner(20, 70);
    QTest::newRow("camera: more") << 4 << false << more << "more 3";
    QTest::newRow("camera: elsewhere") << 4 << false << corner << "clicked 3 true";
    QTest::newRow("camera selected: elsewhere") << 4 << true << corner << "";
    QTest::newRow("media selected: more before play") << 8 << true << more << "more 3";
    QTest::newRow("media selected: pause") << 8 << true << middle << "play 3 false";
    // The picture area ends at x 148, so this point lies just to its right. It opens the pages
    // whether or not the tile is selected.
    QTest::newRow("document: pages") << 6 << false << QPoint(149, 45) << "pages 3";
    QTest::newRow("document selected: pages") << 6 << true << QPoint(149, 45) << "pages 3";
    QTest::newRow("document: elsewhere") << 6 << false << QPoint(40, 40) << "clicked 3 true";
    // The same point deletes a tile of kind 2 but merely selects one of kind 1 in the next row.
    QTest::newRow("user background: delete") << 2 << false << QPoint(70, 12) << "delete 3";
    QTest::newRow("built-in background: corner") << 1 << false << QPoint(70, 12) << "clicked 3 true";
    QTest::newRow("avatar: download first") << 16 << false << corner << "download 3 true";
    QTest::newRow("share selected") << 12 << true << corner << "";
}

// Hit areas are where the last painting put them: the tile is hovered and
// painted before the click.
void TestImageNodeWidget::clickPrecedence()
{
    QFETCH(int, kind);
    QFETCH(bool, selected);
    QFETCH(QPoint, at);
    QFETCH(QString, emitted);
    const bool row = kind == 4 || kind == 6 || kind == 8;
    // Source rows get a margin of 6 and the others 2. The points in the table are measured from
    // the widget's corner, so they hold only with these values.
    CustomImageNodeWidget node(QString(), row ? QSize(142, 80) : QSize(80, 48), kind, row ? 6 : 2, 14, 18, nullptr);
    node.setIndex(3);
    node.setSelected(selected);
    // Recording starts before the hover, so a signal sent by entering or painting would fail the
    // row as well.
    NodeSignals seen(&node);
    enterTile(&node);
    // Grabbing renders the tile without showing it. It must follow the enter event, so that the
    // icons of a hovered tile are drawn and get their areas.
    node.grab();
    clickTileAt(&node, at);
    QCOMPARE(seen.all(), emitted);
}

void TestImageNodeWidget::downloadStates()
{
    CustomImageNodeWidget avatar(QString(), QSize(80, 48), 16, 2, 2, 2, nullptr);
    avatar.setIndex(1);
    NodeSignals seen(&avatar);
    clickTileAt(&avatar, QPoint(20, 20));
    // The second click meets a running download and is swallowed: the log holds one request and no
    // selection.
    clickTileAt(&avatar, QPoint(20, 20));
    QCOMPARE(seen.all(), QString("download 1 true"));
    QVERIFY(avatar.isDownloading());

    avatar.setDownloadProgress(40);
    QVERIFY(avatar.isDownloading() && !avatar.downloadState());
    // A value above 100 is stored as given and does not end the download. Exactly 100 does, as the
    // next step shows.
    avatar.setDownloadProgress(150);
    QCOMPARE(avatar.downloadProgress(), 150);
    QVERIFY(avatar.isDownloading() && !avatar.downloadState());
    avatar.setDownloadProgress(100);
    QVERIFY(!avatar.isDownloading() && avatar.downloadState());
    // With the download finished, the same click selects the avatar.
    clickTileAt(&avatar, QPoint(20, 20));
    QCOMPARE(seen.all(), QString("download 1 true;clicked 1 true"));

    // Cleared flags keep the progress, and with it the ring.
    avatar.setDownloadProgress(50);
    avatar.setDownloadState(false);
    QVERIFY(!avatar.isDownloading() && !avatar.downloadState());
    QCOMPARE(avatar.downloadProgress(), 50);
    // Taken before the reset, while the progress is still 50; the reset then clears the progress
    // too.
    const QImage withRing = avatar.grab().toImage();
    avatar.resetDownloadState();
    QCOMPARE(avatar.downloadProgress(), 0);
    // The ring's right half (its arc runs clockwise from twelve o'clock).
    const QPoint threeOClock(2 + 80 - 20 + 15, 2 + 4 + 8);
    // A grey or white pixel has equal channels, so a clear lead of blue over red shows that the
    // ring was painted.
    QVERIFY(withRing.pixelColor(threeOClock).blue() > withRing.pixelColor(threeOClock).red() + 60);
}

void TestImageNodeWidget::pageTagCountsFromOne()
{
    CustomImageNodeWidget page(QString(), QSize(120, 68), 7, 2, 14, 14, nullptr);
    // A tile that has been given no index shows 0. From then on the tag is the index plus one, so
    // 11 reads 12.
    QCOMPARE(page.pageTagText(), QString("0"));
    page.setIndex(0);
    QCOMPARE(page.pageTagText(), QString("1"));
    page.setIndex(11);
    QCOMPARE(page.pageTagText(), QString("12"));
}

OCUVI_TEST_CLASS(TestImageNodeWidget)
#include "tst_imagenodes.moc"
