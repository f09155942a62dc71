// The source and page cards and their caption: the cover cut with rounded
// corners, placeholder art unscaled only under its own paths, page and
// slide-show steps, which part of a card a click reaches, the lost window
// card, and the caption's middle elision.
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "CustomTextItemTestAccess.h"

#include "TestSuite.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Picture area of most cards here. The probe points in the tests are worked out from it: (175, 98)
// is its last pixel and (88, 49) its middle, so a new size means new points.
const QSize kNode(176, 99);

// A picture red outside the given part and green inside it.
QImage greenInside(const QSize &size, const QRect &part)
{
    // RGB32 carries no alpha, so the source is opaque everywhere and a transparent pixel in a
    // card's picture can only come from the card's own rounding.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(part, Qt::green);
    return image;
}

// The limits leave room for slight smoothing but not for a real mix: half red and half green gives
// about 127 in both channels and fails both tests. Alpha and blue are not looked at.
bool isGreen(const QColor &colour)
{
    return colour.green() > 200 && colour.red() < 40;
}

// Every signal of a card, by name with its arguments.
class CardSignals
{
public:
    // The lambdas hold this recorder and the connections last as long as the card, so the card
    // must not emit once the recorder has gone out of scope. Signals sent before construction are
    // not recorded, which clickSteps uses to leave hovering out.
    explicit CardSignals(CustomImageNodeItem *card)
    {
        using C = CustomImageNodeItem;
        QObject::connect(card, &C::signalItemClicked, [this] { m_seen << "clicked"; });
        QObject::connect(card, &C::signalItemReClicked, [this] { m_seen << "reclicked"; });
        QObject::connect(card, &C::signalShowMore, [this] { m_seen << "more"; });
        // The flag is the signal's argument as sent: pausing a media card is recorded as "play
        // false".
        QObject::connect(card, &C::signalPauseOrPlay, [this](bool p) { m_seen << (p ? "play true" : "play false"); });
        QObject::connect(card, &C::signalShowPages, [this](int p) { m_seen << QStringLiteral("pages %1").arg(p); });
        QObject::connect(card, &C::signalPageSwitched,
                         [this](int p, QString how) { m_seen << QStringLiteral("page %1 %2").arg(p).arg(how); });
        QObject::connect(card, &C::signalShowSettings, [this] { m_seen << "settings"; });
        QObject::connect(card, &C::signalClickDeleteIcon, [this] { m_seen << "close"; });
        // Both step signals share the prefix "step", so the log tells them apart by their argument
        // alone, as in "step Next Page".
        QObject::connect(card, &C::signalPreviousStep, [this](QString how) { m_seen << "step " + how; });
        QObject::connect(card, &C::signalNextStep, [this](QString how) { m_seen << "step " + how; });
    }
    // Entries stand in the order of emission. With nothing recorded the result is empty, and that
    // is how tests state that a call stayed silent.
    QString all() const { return m_seen.join(QLatin1Char(';')); }

private:
    QStringList m_seen;
};

} // namespace

// Each test takes cards from card(), drives them directly through their setters, hoverAndPaint()
// and hitTest(), and compares the stored picture, the page or the signal log of CardSignals. No
// view is needed, since events go straight to the item through the scene. Tests that click on
// drawn areas must paint first. The scene is the only state held between calls, and it is replaced
// around every test and data row.
class TestImageNodeItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void coverCutWithRoundedCorners_data();
    void coverCutWithRoundedCorners();
    void placeholdersOnlyUnderTheirOwnPaths();
    void unreadablePathsKeepThePicture();
    void pageBounds();
    void slideShowSteps();
    void clickSteps_data();
    void clickSteps();
    void lostWindowCard();
    void captionElidesInTheMiddle();

private:
    CustomImageNodeItem *card(int kind, QSize size = kNode);
    // Hovers the card at pos and paints it, so its hit areas are in place.
    void hoverAndPaint(CustomImageNodeItem *card, const QPointF &pos);

    // Owns every card and caption added to it and deletes them with itself, so the raw pointers
    // held in the tests are valid only until cleanup().
    std::unique_ptr<QGraphicsScene> m_scene;
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// cards of another.
void TestImageNodeItem::init()
{
    m_scene = std::make_unique<QGraphicsScene>();
}

void TestImageNodeItem::cleanup()
{
    m_scene.reset();
}

// The item has no parent, so adding it to the scene is what gives it an owner. Callers must not
// delete the returned pointer.
CustomImageNodeItem *TestImageNodeItem::card(int kind, QSize size)
{
    auto *item = new CustomImageNodeItem(size, kind, QString(), 8, nullptr);
    m_scene->addItem(item);
    return item;
}

// Position is in the card's own coordinates, the same ones hitTest() takes. Enter comes before
// move, as in a real hover.
void TestImageNodeItem::hoverAndPaint(CustomImageNodeItem *card, const QPointF &pos)
{
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    enter.setPos(pos);
    m_scene->sendEvent(card, &enter);
    QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
    move.setPos(pos);
    m_scene->sendEvent(card, &move);
    // Nobody reads this canvas, so it is not filled; painting matters only for what it leaves in
    // the card. The option and widget are passed as null, so paint() has to work without either.
    QImage canvas(CustomImageNodeItem::kCardWidth, CustomImageNodeItem::kCardHeight, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    card->paint(&painter, nullptr, nullptr);
}

void TestImageNodeItem::coverCutWithRoundedCorners_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("keptPart");
    // 1000 x 500 scales to 198 x 99 and keeps its columns 11 to 186; 500 x
    // 1000 scales to 176 x 352 and keeps the 99 rows from row 126.
    QTest::newRow("wide") << QSize(1000, 500) << QRect(QPoint(56, 0), QPoint(944, 499));
    // The kept part is traced back to source pixels. Wide: the scale is 0.198, so columns 11 to
    // 187 become 56 to 944. Tall: the scale is 0.352, so rows 126 to 225 become 358 to 639. A
    // QRect built from two points includes both of them.
    QTest::newRow("tall") << QSize(500, 1000) << QRect(QPoint(0, 358), QPoint(499, 639));
}

void TestImageNodeItem::coverCutWithRoundedCorners()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, keptPart);
    CustomImageNodeItem *item = card(CustomImageNodeItem::PictureCard);
    item->setImage(greenInside(pictureSize, keptPart));
    const QImage shown = item->currentImage();
    QCOMPARE(shown.size(), kNode);
    // Each probe lies two pixels inside the middle of one side, clear of the rounded corners and
    // of blending at the cut edge. The left and right probes catch a shifted cut in the wide row,
    // the top and bottom ones in the tall row.
    for (const QPoint &inside : {QPoint(2, 49), QPoint(173, 49), QPoint(88, 2), QPoint(88, 96)})
        QVERIFY2(isGreen(shown.pixelColor(inside)), qPrintable(QStringLiteral("at %1,%2").arg(inside.x()).arg(inside.y())));
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(shown.pixelColor(175, 98).alpha(), 0);

    // A picture exactly the node's size is still rounded.
    item->setImage(greenInside(kNode, QRect(QPoint(0, 0), kNode)));
    // With nothing to scale or cut, a shortcut for matching sizes would leave this corner opaque.
    QCOMPARE(item->currentImage().pixelColor(0, 0).alpha(), 0);
}

void TestImageNodeItem::placeholdersOnlyUnderTheirOwnPaths()
{
    const QString placeholder = QStringLiteral(":/surface/resources/surface/channel/video_en.png");
    const QImage art(placeholder);
    QVERIFY(!art.isNull());
    // Art as large as the node could not tell an unscaled picture from a scaled one, so the size
    // checks below rest on this.
    QVERIFY(art.width() < kNode.width() && art.height() < kNode.height());
    CustomImageNodeItem *item = card(CustomImageNodeItem::MediaCard);
    item->setImagePath(placeholder);
    QCOMPARE(item->currentImage().size(), art.size());

    QTemporaryDir folder;
    // Same pixels and same file name in another folder: only the full path differs, so the
    // enlarged result shows that the name alone does not make a placeholder. The folder is removed
    // when the test ends.
    const QString copy = folder.filePath(QStringLiteral("video_en.png"));
    QVERIFY(art.save(copy));
    item->setImagePath(copy);
    QCOMPARE(item->currentImage().size(), kNode);
}

void TestImageNodeItem::unreadablePathsKeepThePicture()
{
    CustomImageNodeItem *item = card(CustomImageNodeItem::PictureCard);
    item->setImage(greenInside(QSize(400, 300), QRect(0, 0, 400, 300)));
    const QString missing = QStringLiteral("/nonexistent/ocuvi/<b>page</b>.png");
    // Has to come before the call that logs. Qt Test fails the test if the message never arrives,
    // so this also checks that the path is logged verbatim, tags included.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("image error(%1)").arg(missing)));
    item->setImagePath(missing);
    QVERIFY(isGreen(item->currentImage().pixelColor(88, 49)));
    item->setImagePath(QString());
    QVERIFY(!item->isImageEmpty());
    // A null image clears the card, whereas the unreadable and the empty path above left the green
    // picture in place.
    item->setImage(QImage());
    QVERIFY(item->isImageEmpty());

    // A node of width 0 has no area to fill, so even a good picture leaves the card empty.
    CustomImageNodeItem *bare = card(CustomImageNodeItem::PictureCard, QSize(0, 99));
    bare->setImage(greenInside(QSize(400, 300), QRect(0, 0, 400, 300)));
    QVERIFY(bare->isImageEmpty());
}

void TestImageNodeItem::pageBounds()
{
    CustomImageNodeItem *item = card(CustomImageNodeItem::MultiPageCard, QSize(162, 99));
    CardSignals seen(item);
    item->setPageCount(5);
    // Pages count from 1, so 5 of 5 is the last: the next step is refused and the previous one
    // leads to 4. The log compared below holds just "page 4 Previous Page", so neither the setters
    // nor the refused step emit.
    item->setCurrentPage(5);
    item->gotoNextPage();
    QCOMPARE(item->currentPage(), 5);
    item->gotoPreviousPage();
    QCOMPARE(item->currentPage(), 4);
    QCOMPARE(item->pageLabelText(), QString("4/5"));

    // With one page both directions are refused, and without a signal.
    CustomImageNodeItem *single = card(CustomImageNodeItem::MultiPageCard, QSize(162, 99));
    CardSignals singleSeen(single);
    single->setPageCount(1);
    single->gotoPreviousPage();
    single->gotoNextPage();
    QCOMPARE(single->currentPage(), 1);
    QCOMPARE(seen.all(), QString("page 4 Previous Page"));
    QCOMPARE(singleSeen.all(), QString());

    // Pictures and other kinds turn no pages.
    CustomImageNodeItem *picture = card(CustomImageNodeItem::PictureCard);
    picture->setPageCount(3);
    picture->gotoNextPage();
    QCOMPARE(picture->currentPage(), 1);
}

void TestImageNodeItem::slideShowSteps()
{
    CustomImageNodeItem *item = card(CustomImageNodeItem::PictureCard);
    CardSignals seen(item);
    // In this mode a step is only announced. The page stays at 1, and the label reads 1/1 although
    // a count of 4 is set next.
    item->setSlideShowMode();
    item->setPageCount(4);
    item->gotoNextPage();
    item->gotoPreviousPage();
    QCOMPARE(item->currentPage(), 1);
    QCOMPARE(seen.all(), QString("step Next Page;step Previous Page"));
    QCOMPARE(item->pageLabelText(), QString("1/1"));

    // The step buttons, drawn for the hovered selected card.
    item->setSelectedState(true);
    // Hovering on the left and clicking on the right shows that a button works once the card is
    // hovered and painted; the pointer need not have been over that button.
    hoverAndPaint(item, QPointF(20, 100));
    item->hitTest(QPointF(170, 100));
    QCOMPARE(seen.all(), QString("step Next Page;step Previous Page;step Next Page"));
}

void TestImageNodeItem::clickSteps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("emitted");
    // Expected return value of hitTest(), true only in the row where the close icon is hit.
    QTest::addColumn<bool>("closeHit");
    // Content rectangle (9, 8, 176, 99); the settings and more squares of
    // cameras and media at (117, 12) and (147, 12); the more icon of a
    // picture 20 x 20 with its top-right corner at (181, 12).
    const QPointF body(60, 90);
    // Kinds are plain numbers here, named by the start of each row's label. The body point (60,
    // 90) misses the icons, while (170, 20) falls inside the more icon, which spans x 161 to 181
    // and y 12 to 32.
    QTest::newRow("picture: select") << 5 << false << false << body << "clicked" << false;
    QTest::newRow("picture: more") << 5 << true << false << QPointF(170, 20) << "more" << false;
    QTest::newRow("picture selected: nothing") << 5 << true << false << body << "" << false;
    QTest::newRow("page: re-click") << 7 << true << false << body << "reclicked" << false;
    QTest::newRow("camera: settings") << 4 << true << false << QPointF(130, 25) << "settings" << false;
    QTest::newRow("camera: more") << 4 << true << false << QPointF(160, 25) << "more" << false;
    QTest::newRow("camera selected: nothing") << 4 << true << false << body << "" << false;
    // This point pauses only on a selected card; in the next row the same point on an unselected
    // card just selects it.
    QTest::newRow("media: pause") << 8 << true << false << QPointF(85, 46) << "play false" << false;
    QTest::newRow("media: select") << 8 << false << false << QPointF(85, 46) << "clicked" << false;
    QTest::newRow("document: pages") << 6 << true << false << QPointF(60, 40) << "pages 1" << false;
    QTest::newRow("document: page label") << 6 << true << false << QPointF(90, 98) << "" << false;
    // The point that opens the more menu of a window card closes a lost one.
    QTest::newRow("lost window: close") << 12 << false << true << QPointF(170, 20) << "close" << true;
    QTest::newRow("window: more") << 12 << true << false << QPointF(170, 20) << "more" << false;
}

void TestImageNodeItem::clickSteps()
{
    QFETCH(int, kind);
    QFETCH(bool, selected);
    QFETCH(bool, lost);
    QFETCH(QPointF, at);
    QFETCH(QString, emitted);
    QFETCH(bool, closeHit);
    CustomImageNodeItem *item = card(kind, kind == 6 ? QSize(162, 99) : kNode);
    item->setSelectedState(selected);
    item->setLostState(lost);
    // Hovered where the click goes, so icons take their hover look there.
    hoverAndPaint(item, at);
    // Hovered a second time because the first painting puts the hit areas in place, and only then
    // can a hover meet an icon.
    hoverAndPaint(item, at);
    // Created after the hovering, so the log holds the click's signals alone.
    CardSignals seen(item);
    QCOMPARE(item->hitTest(at), closeHit);
    QCOMPARE(seen.all(), emitted);
}

void TestImageNodeItem::lostWindowCard()
{
    CustomImageNodeItem *item = card(CustomImageNodeItem::WindowShareCard);
    item->setImage(greenInside(QSize(640, 360), QRect(0, 0, 640, 360)));
    // Once lost, a window card keeps its last picture: the red image set next is dropped and the
    // centre stays green. The order matters, as the green picture must be in before the state
    // changes.
    item->setLostState(true);
    QImage red(640, 360, QImage::Format_RGB32);
    red.fill(Qt::red);
    item->setImage(red);
    QVERIFY(isGreen(item->currentImage().pixelColor(88, 49)));

    // A lost desktop card still takes pictures.
    CustomImageNodeItem *desktop = card(CustomImageNodeItem::DesktopShareCard);
    desktop->setLostState(true);
    desktop->setImage(red);
    QCOMPARE(desktop->currentImage().pixelColor(88, 49), QColor(Qt::red));
}

void TestImageNodeItem::captionElidesInTheMiddle()
{
    auto *caption = new CustomTextItem(QSizeF(176, 17), nullptr);
    m_scene->addItem(caption);
    QFont font;
    // A size in pixels keeps the text width independent of the screen's resolution, which the 176
    // pixel limit needs.
    font.setPixelSize(13);
    caption->setFont(font);
    // The sixty letters make the name too long for the caption, and the tags must count as plain
    // text.
    const QString name = QStringLiteral("Quarterly <b>results</b> ") + QString(60, QLatin1Char('x')) +
                         QStringLiteral(" final.pdf");
    caption->setText(name);
    const QString elided = caption->elidedText();
    QVERIFY(elided.contains(QChar(0x2026)));
    QVERIFY(elided.startsWith(QStringLiteral("Quarterly")));
    QVERIFY(elided.endsWith(QStringLiteral("final.pdf")));
    QVERIFY(QFontMetrics(font).horizontalAdvance(elided) <= 176);

    // A smaller font fits more letters. The text can only grow if it is elided again from the full
    // name, not from the already shortened text.
    font.setPixelSize(8);
    caption->setFont(font);
    QCOMPARE(CustomTextItemTestAccess::fullText(*caption), name);
    QVERIFY(caption->elidedText().length() > elided.length());
    QVERIFY(caption->elidedText().endsWith(QStringLiteral("final.pdf")));
    // The rectangle stays the size given at construction, whatever the font or text.
    QCOMPARE(caption->boundingRect(), QRectF(0, 0, 176, 17));
}

// The .moc file included below is needed because the Q_OBJECT class is declared in a source file.
OCUVI_TEST_CLASS(TestImageNodeItem)
#include "tst_imagenodeitems.moc"
