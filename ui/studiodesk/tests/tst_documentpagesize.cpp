// A tall document page in an area smaller than the output: the page picture
// is kept at the area's width, and the scroll still reaches the page's last
// rows.
#include "ChannelItemTestAccess.h"
#include "VyoGraphicsSceneTestAccess.h"
#include "capture/CFileBase.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"

#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kPageClass[] = "TestDocumentPageSize";
const int kPageWaitMs = 20000;
const int kPageFileType = 4;
const QSize kRendered(1920, 2484);   // a letter page as documents are rendered
const QColor kTopBand(220, 40, 40);
const QColor kBottomBand(30, 40, 200);

bool withinScaling(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

// White between a red band on top and a blue one at the bottom.
QString writeTallPage(const QTemporaryDir &folder)
{
    QImage page(kRendered, QImage::Format_RGB32);
    page.fill(Qt::white);
    const int band = kRendered.height() / 20;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            page.setPixelColor(x, y, kTopBand);
            page.setPixelColor(x, page.height() - 1 - y, kBottomBand);
        }
    }
    const QString path = folder.filePath(QStringLiteral("Page1.png"));
    return page.save(path) ? path : QString();
}

class PageCanvas : public OcuviGraphics::VyoGraphicsScene
{
public:
    QImage composed() const
    {
        QImage shown;
        getCurrentImage(shown);
        return shown;
    }
};

QSize pictureSize(vyoGraphicsRectItem &item)
{
    const QSharedPointer<CFileBase> source = ChannelItemTestAccess::source(item);
    return source ? source->getImgRect().size() : QSize();
}

// The page at the area's width (its picture's width rounded down to four
// pixels): never wider than the area, and as tall as the page at that width.
bool keptAtWidth(const QSize &picture, int width)
{
    return picture.width() == (width & ~3) && picture.height() == kRendered.height() * width / kRendered.width();
}

} // namespace

class TestDocumentPageSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageKeptAtTheAreasWidth();
};

void TestDocumentPageSize::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestDocumentPageSize::cleanupTestCase()
{
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
}

// The engine is the process's own: the canvas runs in a child.
void TestDocumentPageSize::pageKeptAtTheAreasWidth()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild(kPageClass, "pageKeptAtTheAreasWidth"));
        return;
    }
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(1);
    SettingsDataManager::Instance()->setViewPortrait(false);

    PageCanvas canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    view.setFixedSize(660, 380);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    canvas.initScene(QStringLiteral("scene-pages"));
    canvas.addChannelItem(0, 3);
    vyoGraphicsRectItem *item = VyoGraphicsSceneTestAccess::getCurRectItem(canvas);
    QVERIFY(item);
    item->setItemRect(QRectF(40, 30, 320, 180), false, true);
    canvas.startRefreshTimer();

    QTemporaryDir folder;
    const QString page = writeTallPage(folder);
    QVERIFY(!page.isEmpty());
    item->setChannelInfo(true, 0, 1, kPageFileType, false);
    canvas.changeChannelCamera(0, page, SourceType::Picture, QStringLiteral("page-1"), QString(), QString());
    const QRect area = item->getViewRect();
    QVERIFY2(area.width() < kRendered.width() / 2, qPrintable(QStringLiteral("area %1").arg(area.width())));
    QTRY_VERIFY2_WITH_TIMEOUT(keptAtWidth(pictureSize(*item), area.width()),
                              qPrintable(QStringLiteral("%1x%2 for an area %3 wide")
                                             .arg(pictureSize(*item).width())
                                             .arg(pictureSize(*item).height())
                                             .arg(area.width())),
                              kPageWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(withinScaling(canvas.composed().pixelColor(area.center().x(), area.top() + 4), kTopBand),
                             kPageWaitMs);

    // Scrolled to its end, the page's last rows fill the area's bottom.
    const DocumentPaging &paging = ChannelItemTestAccess::paging(*item);
    QVERIFY(paging.isLongPageScrolling());
    for (int step = 0; step < 40 && paging.scrollOffset() < 100; ++step)
        item->turnDocumentPage(-120, true);
    QCOMPARE(paging.scrollOffset(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(withinScaling(canvas.composed().pixelColor(area.center().x(), area.bottom() - 4), kBottomBand),
                             kPageWaitMs);

    canvas.stopRefreshTimer();
    item->sourceSwitch().clear();
}

OCUVI_TEST_CLASS(TestDocumentPageSize)
#include "tst_documentpagesize.moc"
