// A document's pages in the place of its channel's source strip: the page
// tile (label, clicks), the page list (selection and what the studio hears of
// it, placeholders, pictures loaded as pages come into view, scrolling, the
// way back) and the guide an empty channel shows.
#include "studiodesk/BridgeConnector.h"
#include "DocContentTestAccess.h"
#include "PageItemTestAccess.h"
#include "SettingsDataManager.h"
#include "SourceTileFixture.h"
#include "TestSuite.h"
#include "studiodesk/channelmanager/CustomImageNodeItem.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "CustomTextItemTestAccess.h"
#include "studiodesk/channelmanager/DocContentWidget.h"
#include "studiodesk/channelmanager/PageItem.h"
#include "studiodesk/channelmanager/SourceUsherWidget.h"
#include "studiodesk/usher/UsherItemWidget.h"

#include <QCursor>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the hub heard of a page list, in order.
class PageHubLog : public QObject
{
public:
    // The hub is shared and outlives the log, so `this` is given as context to end the connections
    // with the log. Only signals sent after construction are recorded: a test creates the log
    // before the list to hear what opening it says, and after the list to leave that out.
    PageHubLog()
    {
        BridgeConnector *hub = BridgeConnector::getInstance();
        connect(hub, &BridgeConnector::signalNeedClearCurrentPainter, this,
                [this](const QString &) { lines << QStringLiteral("clear"); });
        connect(hub, &BridgeConnector::signalPageSelected, this,
                [this](const QString &, const QString &, const QString &, int page) {
                    // The number is logged as it arrives. The hub gets pages counted from 1 here,
                    // but the reset signal carries the index from 0: clicking tile 3 logs "page
                    // 4", and clicking it again logs "reset 3".
                    lines << QStringLiteral("page %1").arg(page);
                });
        connect(hub, &BridgeConnector::signalNotifyPageReset, this,
                [this](const QString &, const QString &, const QString &, int index) {
                    lines << QStringLiteral("reset %1").arg(index);
                });
        connect(hub, &BridgeConnector::signalBackToChannelContent, this,
                [this](const QString &, const QString &) { lines << QStringLiteral("back"); });
        connect(hub, &BridgeConnector::signalTrackSourceOperation, this,
                [this](const QString &, const QString &, const QString &type, const QString &operation,
                       const QString &) { lines << QStringLiteral("track %1 %2").arg(type, operation); });
    }
    QStringList lines;
};

// A document source of `pages` pages whose first `pictures` page pictures exist.
class DocumentFixture : public SourceTileFixture
{
public:
    // Files are numbered from 1, so tile 0 belongs to Thumbnail1.png. With `pictures` smaller than
    // `pages`, the last pages have no file: 14 and 13 leave only tile 13 without one.
    DocumentFixture(int pages, int pictures, int fileType = 4)
    {
        for (int page = 1; page <= pictures; ++page) {
            QImage picture(176, 99, QImage::Format_ARGB32);
            picture.fill(Qt::darkCyan);
            picture.save(m_folder.filePath(QStringLiteral("Thumbnail%1.png").arg(page)));
        }
        SourceData source;
        source.type = 6;
        source.fileType = fileType;
        source.pageCount = pages;
        source.contentFolder = m_folder.path();
        source.name = QStringLiteral("slides");
        m_sourceId = addSource(source);
    }
    QString sourceId() const { return m_sourceId; }
    QString folder() const { return m_folder.path(); }

    // The list is sized but not shown, and the caller owns it. Declare the fixture before the
    // list: the list is then destroyed first, and the picture folder exists for as long as the
    // list may load from it.
    std::unique_ptr<DocContentWidget> open(int startIndex, int width = 700)
    {
        auto list = std::make_unique<DocContentWidget>(sceneId(), channelId(), m_sourceId, startIndex, nullptr);
        list->resize(width, 192);
        return list;
    }

private:
    // The folder and the pictures in it are removed when the fixture is destroyed.
    QTemporaryDir m_folder;
    QString m_sourceId;
};

// Returns the index of the selected tile, -1 when none is selected and -2 when more than one is.
// Comparing with an expected index therefore also proves that the selection is single.
int selectedPage(const DocContentWidget &list)
{
    int selected = -1;
    for (PageItem *item : DocContentTestAccess::pageItems(list)) {
        if (PageItemTestAccess::selectedState(*item) != 0) {
            if (selected >= 0)
                return -2;
            selected = item->index();
        }
    }
    return selected;
}

// The view is found by its object name. After a rename this returns null, which the two helpers
// below would dereference.
QGraphicsView *pageView(const DocContentWidget &list)
{
    return list.findChild<QGraphicsView *>(QStringLiteral("pageView"));
}

// The list scrolls by its view's own bar.
QScrollBar *pageBar(const DocContentWidget &list)
{
    return pageView(list)->horizontalScrollBar();
}

// Maps the view's two opposite corners into scene coordinates, so the result can be compared
// directly with tile positions. A view 600 wide scrolled by 300 shows x from 300 to 900.
QRectF visibleRect(const DocContentWidget &list)
{
    QGraphicsView *view = pageView(list);
    return QRectF(view->mapToScene(QPoint(0, 0)), view->mapToScene(QPoint(view->width(), view->height())));
}

// `pixels` is the fine delta of a touchpad and `angle` that of a wheel, where one notch is 120.
// The event is delivered synchronously, so the bar can be read right after the call.
void sendWheel(QWidget *target, QPoint pixels, QPoint angle)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

class TestPageList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageTileLabelAndReClick();
    void pageTileClickDistance_data();
    void pageTileClickDistance();
    void pageTileRightReleaseAfterLeftPress();
    void startSelectionIsSilentAndShownOnceLaidOut();
    void startPages_data();
    void startPages();
    void choosingPagesTellsTheStudio();
    void followsOnlyItsOwnSource();
    void placeholders_data();
    void placeholders();
    void laterPagesLoadWhenShown();
    void selectingAHiddenPageScrollsWithMargin();
    void sceneRectangleStaysInBounds();
    void wheelScrollsWholeSteps();
    void returnLeavesThePages();
    void guideCardsAndSignals();
    void guideWheelAndScrollBar();

private:
    QString m_language;
};

void TestPageList::initTestCase()
{
    // Labels and placeholder pictures depend on the language and the tests expect the English
    // ones. The previous setting is kept here for cleanupTestCase() to put back.
    m_language = SettingsDataManager::Instance()->getLanguage();
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

void TestPageList::cleanupTestCase()
{
    SettingsDataManager::Instance()->setLanguage(m_language);
    // The drag distance belongs to the whole application, and pageTileClickDistance() sets it, so
    // it is left at 10 for whatever runs later in the process.
    QApplication::setStartDragDistance(10);
}

void TestPageList::pageTileLabelAndReClick()
{
    QGraphicsScene scene(0, 0, 400, 136);
    QGraphicsView view(&scene);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scene smaller than the view is centred by default. Aligning it to the top left keeps the
    // tile at the view's corner.
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(420, 160);
    auto *first = new PageItem(0, nullptr);
    // The scene takes ownership of the tile, so the test never deletes it.
    scene.addItem(first);
    // The label counts from 1 while the tile's index, which the signal below carries, counts from
    // 0.
    QCOMPARE(CustomTextItemTestAccess::fullText(*PageItemTestAccess::label(*first)), QStringLiteral("1"));
    QCOMPARE(first->boundingRect(), QRectF(0, 0, 196, 136));
    QVERIFY(first->isThumbnailEmpty());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QSignalSpy picked(first, &PageItem::signalPageSelected);
    const QPoint centre = view.mapFromScene(QPointF(98, 60));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), 0);
    // The state is set by hand to show that a tile already selected still reports a click. The
    // list needs this to tell a first click from a repeated one.
    first->setSelectedState(1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(picked.count(), 2);
}

void TestPageList::pageTileClickDistance_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("clicks");
    // The limit itself already counts as a drag: 10 px gives no click and 9 px gives one.
    QTest::newRow("10 px with distance 10 is a drag") << 10 << 0;
    QTest::newRow("9 px is a click") << 9 << 1;
}

void TestPageList::pageTileClickDistance()
{
    QFETCH(int, moved);
    QFETCH(int, clicks);
    // Fixed here because the data rows speak of 10 px, and a platform or an earlier test may have
    // set another distance.
    QApplication::setStartDragDistance(10);
    QGraphicsScene scene(0, 0, 400, 136);
    QGraphicsView view(&scene);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(420, 160);
    auto *tile = new PageItem(3, nullptr);
    scene.addItem(tile);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy picked(tile, &PageItem::signalPageSelected);
    // Mouse events go to the viewport, so the scene point is first turned into viewport
    // coordinates.
    const QPoint from = view.mapFromScene(QPointF(60, 60));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(moved, 0));
    QCOMPARE(picked.count(), clicks);
}

void TestPageList::pageTileRightReleaseAfterLeftPress()
{
    QGraphicsScene scene(0, 0, 400, 136);
    QGraphicsView view(&scene);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(420, 160);
    auto *tile = new PageItem(2, nullptr);
    scene.addItem(tile);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy picked(tile, &PageItem::signalPageSelected);
    const QPoint at = view.mapFromScene(QPointF(60, 60));
    // A left press dragged away is no click; a right click back at the press point is.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    QCOMPARE(picked.count(), 0);
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, at + QPoint(40, 0));
    // The release is 38 px from the right press but only 2 px from the earlier left press, and it
    // counts as a click. The distance is thus measured from the left press, and a right press does
    // not move that point.
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, at + QPoint(2, 0));
    QCOMPARE(picked.count(), 1);
}

void TestPageList::startSelectionIsSilentAndShownOnceLaidOut()
{
    DocumentFixture doc(12, 12);
    PageHubLog hub;
    // The log exists before the list, so anything the constructor told the hub about its start
    // page would be recorded. The check below expects nothing.
    DocContentWidget list(doc.sceneId(), doc.channelId(), doc.sourceId(), 7, nullptr);
    const QList<PageItem *> &pages = DocContentTestAccess::pageItems(list);
    QCOMPARE(pages.size(), 12);
    // The step from tile to tile equals the tile's width of 196, so tiles stand side by side
    // without a gap and tile n starts n × 196 px after the first.
    QCOMPARE(pages.at(1)->pos().x() - pages.at(0)->pos().x(), 196.0);
    QCOMPARE(selectedPage(list), 7);
    QCOMPARE(hub.lines, QStringList());
    list.resize(600, 192);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The start page lies in view although it was chosen before the list had a width.
    const QRectF tile(pages.at(7)->pos(), QSizeF(196, 136));
    // Tile 7 starts 7 × 196 = 1372 px after the first, far outside a list 600 wide, so the list
    // must have scrolled. Only a strip 1 px high is compared, which makes this a check of the
    // horizontal position alone. It is retried because the scrolling may follow the layout.
    QTRY_VERIFY(visibleRect(list).contains(QRectF(tile.left(), 0, tile.width(), 1)));
    QVERIFY(pageBar(list)->value() > 0);
}

void TestPageList::startPages_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("afterPrevious");
    QTest::addColumn<int>("afterNext");
    QTest::newRow("no pages") << 0 << 0 << -1 << -1 << -1;
    QTest::newRow("first page") << 3 << 0 << 0 << 0 << 1;
    QTest::newRow("last page") << 3 << 2 << 2 << 1 << 2;
    // The list keeps a start index that has no page. From 3 the previous page is 2, which exists
    // and gets selected; from 7 it would be 6, which does not exist, so nothing is selected. The
    // next page is missing in both cases.
    QTest::newRow("just past the end steps back") << 3 << 3 << -1 << 2 << -1;
    QTest::newRow("far past the end") << 3 << 7 << -1 << -1 << -1;
}

void TestPageList::startPages()
{
    QFETCH(int, pages);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(int, afterPrevious);
    QFETCH(int, afterNext);
    {
        // Both moves have to start from the same page, so each gets a fresh fixture and list;
        // after stepping back, a step forward would start from another page.
        DocumentFixture doc(pages, pages);
        auto list = doc.open(start);
        QCOMPARE(selectedPage(*list), selected);
        list->selectPreviousPage();
        QCOMPARE(selectedPage(*list), afterPrevious);
    }
    DocumentFixture doc(pages, pages);
    auto list = doc.open(start);
    list->selectNextPage();
    QCOMPARE(selectedPage(*list), afterNext);
}

void TestPageList::choosingPagesTellsTheStudio()
{
    DocumentFixture doc(5, 5);
    auto list = doc.open(1);
    PageHubLog hub;
    QSignalSpy shown(list.get(), &DocContentWidget::signalUpdateSourcePage);

    // The click is sent straight from the tile's picture, without the mouse, so this tests only
    // how the list passes it on. The mouse rules have their own tests above.
    PageItemTestAccess::imageNode(*DocContentTestAccess::pageItems(*list).at(3))->signalItemClicked();
    // The order counts: the hub must hear "clear" before the page changes. The hub's page is index
    // 3 plus 1, while signalUpdateSourcePage below carries the index itself.
    QCOMPARE(hub.lines, QStringList({"clear", "page 4"}));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0), QVariantList({doc.sourceId(), 3}));
    QCOMPARE(selectedPage(*list), 3);

    hub.lines.clear();
    PageItemTestAccess::imageNode(*DocContentTestAccess::pageItems(*list).at(3))->signalItemReClicked();
    // A repeated click sends only the reset with the index. The page has not changed, so there is
    // neither a "clear" nor another signalUpdateSourcePage.
    QCOMPARE(hub.lines, QStringList({"reset 3"}));
    QCOMPARE(shown.count(), 1);

    hub.lines.clear();
    list->selectPreviousPage();
    // Stepping back from index 3 selects index 2, reported as page 3, and the hub hears the same
    // two lines as for a click.
    QCOMPARE(hub.lines, QStringList({"clear", "page 3"}));
    QCOMPARE(shown.last(), QVariantList({doc.sourceId(), 2}));
}

void TestPageList::followsOnlyItsOwnSource()
{
    DocumentFixture doc(5, 5);
    auto list = doc.open(0);
    PageHubLog hub;
    QSignalSpy shown(list.get(), &DocContentWidget::signalUpdateSourcePage);
    // Neither call may have an effect: the first gives the source's id in another letter case,
    // which must not match, and the second asks for index 9 in a document of five pages.
    list->selectPageOfSource(doc.sourceId().toUpper(), 2);
    list->selectPageOfSource(doc.sourceId(), 9);
    QCOMPARE(selectedPage(*list), 0);
    QCOMPARE(shown.count(), 0);
    list->selectPageOfSource(doc.sourceId(), 4);
    QCOMPARE(selectedPage(*list), 4);
    QCOMPARE(shown.count(), 1);
    // A selection made through selectPageOfSource() is announced by the list's own signal only. A
    // click would also have put "clear" and "page 5" on the hub.
    QCOMPARE(hub.lines, QStringList());
}

void TestPageList::placeholders_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("picture");
    // File types 1 and 8 share one placeholder, and the other types tested get the "lost" picture.
    // Both Chinese settings lead to a `_cn` file.
    QTest::newRow("slide show, zh-tw") << 1 << "zh-tw" << ":/surface/resources/surface/channel/file_cn.png";
    QTest::newRow("cloud slide show, zh") << 8 << "zh" << ":/surface/resources/surface/channel/file_cn.png";
    QTest::newRow("pdf, en") << 4 << "en" << ":/surface/resources/surface/channel/file_lost_en.png";
    QTest::newRow("word, zh") << 2 << "zh" << ":/surface/resources/surface/channel/file_lost_cn.png";
}

void TestPageList::placeholders()
{
    QFETCH(int, fileType);
    QFETCH(QString, language);
    QFETCH(QString, picture);
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    QTemporaryDir folder;
    QCOMPARE(DocContentWidget::pageThumbnailPath(folder.path(), fileType, 0), picture);
    // A path can be right and still name a resource that is not built in, so the picture is loaded
    // as well.
    QVERIFY(!QImage(picture).isNull());
    QImage page(20, 20, QImage::Format_ARGB32);
    page.fill(Qt::red);
    QVERIFY(page.save(folder.filePath(QStringLiteral("Thumbnail1.png"))));
    // Once the page's own file exists, it wins over the placeholder for every file type in the
    // table.
    QCOMPARE(DocContentWidget::pageThumbnailPath(folder.path(), fileType, 0),
             folder.filePath(QStringLiteral("Thumbnail1.png")));
    // The tests that follow compare English texts and pictures.
    QVERIFY(SettingsDataManager::Instance()->setLanguage(QStringLiteral("en")));
}

void TestPageList::laterPagesLoadWhenShown()
{
    // Tiles 0 to 12 have a picture file and tile 13 has none.
    DocumentFixture doc(14, 13);
    auto list = doc.open(0, 500);
    const QList<PageItem *> &pages = DocContentTestAccess::pageItems(*list);
    // The first ten tiles are loaded before the list is shown, although a width of 500 has room
    // for only about two and a half tiles. From tile 10 on, pictures wait until they are needed.
    for (int index = 0; index < 10; ++index)
        QVERIFY2(!pages.at(index)->isThumbnailEmpty(), qPrintable(QString::number(index)));
    QVERIFY(pages.at(10)->isThumbnailEmpty());
    QVERIFY(pages.at(12)->isThumbnailEmpty());

    // A produced picture of another source or of no page changes nothing; its own page loads.
    emit BridgeConnector::getInstance()->signalUpdatePPTPageThumbnail(doc.sourceId().toUpper(), 12);
    // The last index is 13, so 14 names no page and must be ignored rather than used to look up a
    // tile.
    emit BridgeConnector::getInstance()->signalUpdatePPTPageThumbnail(doc.sourceId(), 14);
    QVERIFY(pages.at(12)->isThumbnailEmpty());
    emit BridgeConnector::getInstance()->signalUpdatePPTPageThumbnail(doc.sourceId(), 12);
    QVERIFY(!pages.at(12)->isThumbnailEmpty());

    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    // Counted back from the end, tiles 13 and 12 take 392 px, so part of tile 11 comes into view
    // in a list 500 wide, while tile 10 ends 588 px before the end. Loading must happen during
    // this call, since the checks follow without waiting.
    pageBar(*list)->setValue(pageBar(*list)->maximum());
    QVERIFY(!pages.at(11)->isThumbnailEmpty());
    // Page 11 was never in view.
    QVERIFY(pages.at(10)->isThumbnailEmpty());
    // The page without a file got its placeholder and keeps it.
    QVERIFY(!pages.at(13)->isThumbnailEmpty());
    QCOMPARE(PageItemTestAccess::imageNode(*pages.at(13))->imagePath(), QStringLiteral(":/surface/resources/surface/channel/file_lost_en.png"));
}

void TestPageList::selectingAHiddenPageScrollsWithMargin()
{
    DocumentFixture doc(10, 0);
    auto list = doc.open(0, 620);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QCOMPARE(pageBar(*list)->value(), 0);
    list->setPageSelected(3, true);
    const QRectF right(DocContentTestAccess::pageItems(*list).at(3)->pos(), QSizeF(196, 136));
    // The view scrolls only until 60 px are left beyond the tile. If the first tile starts at 0,
    // tile 3 ends at 4 × 196 = 784 and the view's right edge stops at 844.
    QCOMPARE(visibleRect(*list).right() - right.right(), 60.0);

    list->setPageSelected(9, true);
    // No 60 px are left beyond the last tile, so the bar simply stops at its end.
    QCOMPARE(pageBar(*list)->value(), pageBar(*list)->maximum());
    list->setPageSelected(5, true);
    const QRectF left(DocContentTestAccess::pageItems(*list).at(5)->pos(), QSizeF(196, 136));
    // Tile 5 is now hidden to the left, so the margin is kept on that side: it starts at 980 and
    // the view at 920.
    QCOMPARE(left.left() - visibleRect(*list).left(), 60.0);
    list->setPageSelected(0, true);
    // A margin before the first tile would need a position of -60, and the bar stops at 0.
    QCOMPARE(pageBar(*list)->value(), 0);
}

void TestPageList::sceneRectangleStaysInBounds()
{
    DocumentFixture doc(2, 0);
    auto list = doc.open(0, 900);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QGraphicsScene *scene = pageView(*list)->scene();
    QCOMPARE(pageView(*list)->height(), 192);
    // Two tiles take only 392 px, so the scene is stretched to the width of the view; its height
    // stays at the tile's 136, although the view is 192 high.
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, pageView(*list)->width(), 136));
    scene->setSceneRect(-20, -5, 1000, 300);
    // A rectangle set from outside is corrected at once. The left and top edges move to 0 and the
    // right edge stays: -20 + 1000 = 980. The height goes back to 136.
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, 980, 136));
}

void TestPageList::wheelScrollsWholeSteps()
{
    DocumentFixture doc(10, 0);
    auto list = doc.open(0, 600);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QScrollBar *bar = pageBar(*list);
    // Starting away from both ends leaves room to scroll either way; at 0 a step to the left could
    // not be seen.
    bar->setValue(300);
    const int step = bar->singleStep();
    QWidget *viewport = pageView(*list)->viewport();
    sendWheel(viewport, QPoint(), QPoint(0, 50));
    // An angle of 50 is less than one notch of 120, so the bar must not move at all.
    QCOMPARE(bar->value(), 300);
    sendWheel(viewport, QPoint(), QPoint(0, 120));
    QCOMPARE(bar->value(), 300 - step);
    sendWheel(viewport, QPoint(), QPoint(0, -240));
    // Two notches in the other direction move two steps from 300 - step, which gives 300 + step.
    QCOMPARE(bar->value(), 300 + step);
    sendWheel(viewport, QPoint(0, 3), QPoint(0, 120));
    // When a pixel delta is present it decides, one step per pixel, and the angle is ignored: 3 px
    // lead from 300 + step to 300 - 2 × step. The single notch would have ended at 300.
    QCOMPARE(bar->value(), 300 - 2 * step);
}

void TestPageList::returnLeavesThePages()
{
    DocumentFixture doc(0, 0, 1);
    auto list = doc.open(0);
    PageHubLog hub;
    // The list has no pages at all, and the way back has to work nevertheless.
    list->findChild<QPushButton *>(QStringLiteral("returnSourceButton"))->click();
    QCOMPARE(list->findChild<QPushButton *>(QStringLiteral("returnSourceButton"))->geometry(), QRect(0, 54, 50, 50));
    // No part of the studio sends this yet: no key of the studio's key table
    // leads back from a page list, so the test stands in for one.
    emit BridgeConnector::getInstance()->signalReturnToSourceListByHotKey();
    // The button and the hot key must each cause the same two lines, first the way back and then
    // the tracking entry.
    QCOMPARE(hub.lines, QStringList({"back", "track PPT Pack Up", "back", "track PPT Pack Up"}));
}

void TestPageList::guideCardsAndSignals()
{
    SourceUsherWidget guide(nullptr);
    // Five cards of 184 with four gaps of 12 take 968 px, so all of them fit and none has to be
    // scrolled into view before it is clicked.
    guide.resize(1100, 180);
    guide.move(40, 60);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    QCOMPARE(guide.findChild<QLabel *>(QStringLiteral("sourceUsherTitle"))->text(), QStringLiteral("Add source"));
    const QList<UsherItemWidget *> &cards = guide.cards();
    QCOMPARE(cards.size(), 5);
    const QStringList titles = {"Local files", "Share screen", "Screen mirroring", "Camera", "Cloud files"};
    const QStringList subtitles = {"Image, Video&Doc", "Desktop, App", "Tablet, mobile phone", "Touch up, background",
                                   "Select from Lumetra drive"};
    // The spies stand in the same order as the titles and cards, because the loop below uses one
    // index for all of them. They are held by pointer since a QSignalSpy cannot be copied.
    QList<QSignalSpy *> spies = {new QSignalSpy(&guide, &SourceUsherWidget::signalAddLocalFile),
                                 new QSignalSpy(&guide, &SourceUsherWidget::signalAddScreenShare),
                                 new QSignalSpy(&guide, &SourceUsherWidget::signalAddAirPlay),
                                 new QSignalSpy(&guide, &SourceUsherWidget::signalAddCamera),
                                 new QSignalSpy(&guide, &SourceUsherWidget::signalAddCloudFile)};
    for (int card = 0; card < 5; ++card) {
        QCOMPARE(cards.at(card)->title(), titles.at(card));
        QCOMPARE(cards.at(card)->findChild<QLabel *>(QStringLiteral("usherSubtitle"))->text(), subtitles.at(card));
        QCOMPARE(cards.at(card)->size(), QSize(184, 107));
        QVERIFY(!QImage(cards.at(card)->iconPath()).isNull());
        if (card > 0)
            QCOMPARE(cards.at(card)->x() - cards.at(card - 1)->x(), 184 + 12);
        QTest::mouseClick(cards.at(card), Qt::LeftButton, {}, QPoint(50, 50));
        // Every signal is checked after each click, so a card wired to a second signal or to the
        // wrong one is noticed. Clearing the card's own spy afterwards makes the next round start
        // from 0.
        for (int spy = 0; spy < 5; ++spy)
            QCOMPARE(spies.at(spy)->count(), spy == card ? 1 : 0);
        spies.at(card)->clear();
    }
    QTest::mouseClick(cards.at(3), Qt::LeftButton, {}, QPoint(50, 50));
    // The camera card's signal carries a screen position: the middle of the card's top edge, half
    // of its 184 px width.
    QCOMPARE(spies.at(3)->at(0).at(0).toPoint(), cards.at(3)->mapToGlobal(QPoint(92, 0)));
    // A drag and a right click are no clicks; the next short click is.
    QTest::mousePress(cards.at(0), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(cards.at(0), Qt::LeftButton, {}, QPoint(80, 20));
    QTest::mouseClick(cards.at(0), Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(spies.at(0)->count(), 0);
    QTest::mouseClick(cards.at(0), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(spies.at(0)->count(), 1);
    qDeleteAll(spies);
}

void TestPageList::guideWheelAndScrollBar()
{
    SourceUsherWidget guide(nullptr);
    // 400 px are too few for the 968 px of the cards, so there is something to scroll.
    guide.resize(400, 180);
    // The bar follows the real pointer: keep it off the window, wherever an
    // earlier test left it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    guide.move(screen.topLeft() + QPoint(40, 40));
    QCursor::setPos(screen.bottomRight() - QPoint(5, 5));
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    auto *scroll = guide.findChild<QScrollArea *>(QStringLiteral("sourceUsherScroll"));
    QScrollBar *bar = scroll->horizontalScrollBar();
    // The bar's range is set by the layout, which may come after the window is exposed, hence the
    // retry.
    QTRY_VERIFY(bar->maximum() > 0);
    QVERIFY(!bar->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(scroll, &enter);
    QVERIFY(bar->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(scroll, &leave);
    QVERIFY(!bar->isVisible());

    // From the middle, a step is possible both ways, so one notch up and one down must end exactly
    // where they began.
    bar->setValue(bar->maximum() / 2);
    const int middle = bar->value();
    sendWheel(scroll->viewport(), QPoint(), QPoint(0, 120));
    QCOMPARE(bar->value(), middle - bar->singleStep());
    sendWheel(scroll->viewport(), QPoint(), QPoint(0, -120));
    QCOMPARE(bar->value(), middle);
}

OCUVI_TEST_CLASS(TestPageList)
#include "tst_pagelist.moc"
