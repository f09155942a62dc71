// A window of another program shared into an area: the composed picture
// follows the window's size at once, a closed window leaves the ended-share
// picture in the area's own size, and a later share there starts clean.
#include "VyoGraphicsSceneTestAccess.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelPictureLook.h"
#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/CaptureSourceRecords.h"

#include "vyoimage/OpenglImageManager.h"
#include "SettingsDataManager.h"
#include "TestSuite.h"
#include "XWindowHelper.h"

#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kClass[] = "TestSharedWindowArea";
const int kShareWaitMs = 20000;
const QColor kTop(230, 30, 40);
const QColor kBottom(30, 60, 220);
const int kDocumentFileType = 4;
const QColor kPage(250, 236, 190);

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// The window's picture fitted, centred, into the area; its upper half in the
// top colour and its lower half in the bottom one, near the edges too.
bool showsWindow(const QImage &composed, const QRect &area, const QSize &window, const QColor &top,
                 const QColor &bottom)
{
    if (composed.isNull())
        return false;
    QRect fitted(QPoint(0, 0), window.scaled(area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(area.center());
    const int inset = 6;
    for (const double across : {0.1, 0.5, 0.9}) {
        const int x = fitted.left() + int(fitted.width() * across);
        const QPoint points[] = {{x, fitted.top() + inset}, {x, fitted.center().y() - inset},
                                 {x, fitted.center().y() + inset}, {x, fitted.bottom() - inset}};
        for (int i = 0; i < 4; ++i) {
            if (!near(composed.pixelColor(points[i]), i < 2 ? top : bottom))
                return false;
        }
    }
    return true;
}

// Neither window colour anywhere on a grid over the area.
bool showsNoWindow(const QImage &composed, const QRect &area)
{
    if (composed.isNull())
        return false;
    for (int y = area.top() + 4; y < area.bottom(); y += area.height() / 9) {
        for (int x = area.left() + 4; x < area.right(); x += area.width() / 9) {
            const QColor colour = composed.pixelColor(x, y);
            if (near(colour, kTop) || near(colour, kBottom))
                return false;
        }
    }
    return true;
}

// A portrait page, as a PDF's: it scrolls in a landscape area.
QString writePage(const QTemporaryDir &folder)
{
    QImage page(620, 877, QImage::Format_RGB32);
    page.fill(kPage);
    const QString path = folder.filePath(QStringLiteral("Page1.png"));
    return page.save(path) ? path : QString();
}

// The area's centre in the page colour.
bool showsPage(const QImage &composed, const QRect &area)
{
    return !composed.isNull() && near(composed.pixelColor(area.center()), kPage);
}

class ShareCanvas : public OcuviGraphics::VyoGraphicsScene
{
public:
    QImage composed() const
    {
        QImage shown;
        getCurrentImage(shown);
        return shown;
    }
};

} // namespace

class TestSharedWindowArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void areaFollowsTheWindow();

private:
    void shareInto(int channelType);
};

void TestSharedWindowArea::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestSharedWindowArea::cleanupTestCase()
{
    if (TestSuite::inChild())
        OpenglImageManager::releaseInstance();
}

// The engine is the process's own: the canvas runs in a child.
void TestSharedWindowArea::areaFollowsTheWindow()
{
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild(kClass, "areaFollowsTheWindow"));
        return;
    }
    SettingsDataManager::Instance()->setUserFpsType(1);
    SettingsDataManager::Instance()->setUserResolutionType(0);
    SettingsDataManager::Instance()->setViewPortrait(false);
    // The whole canvas, then an area of its own size.
    for (const int channelType : {1, 3}) {
        shareInto(channelType);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSharedWindowArea::shareInto(int channelType)
{
    XWindowHelper program;
    QVERIFY(program.start());
    XWindowHelper::Window shape;
    shape.title = QStringLiteral("Shared test window");
    shape.size = QSize(320, 240);
    shape.pos = QPoint(40, 40);
    shape.fill = kTop;
    shape.lowerFill = kBottom;
    const quint64 window = program.open(QStringLiteral("w"), shape);
    QVERIFY(window != 0);

    ShareCanvas canvas;
    canvas.setSceneRect(0, 0, 640, 360);
    QGraphicsView view(&canvas);
    view.setFixedSize(660, 380);
    view.move(700, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    canvas.initScene(QStringLiteral("scene-share"));
    canvas.addChannelItem(0, channelType);
    vyoGraphicsRectItem *item = VyoGraphicsSceneTestAccess::getCurRectItem(canvas);
    QVERIFY(item);
    canvas.startRefreshTimer();
    const QRect area = item->getViewRect();
    QVERIFY(!area.isEmpty());
    // The area shows a document's portrait page first, through the road a
    // stored scene's page takes; the share then replaces a source.
    QTemporaryDir folder;
    const QString page = writePage(folder);
    QVERIFY(!page.isEmpty());
    item->setChannelInfo(true, 0, 1, kDocumentFileType, false);
    canvas.changeChannelCamera(0, page, SourceType::Picture, QStringLiteral("page-1"), QString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(showsPage(canvas.composed(), area), kShareWaitMs);
    shareScreenInfo share;
    share.type = 8;
    share.name = shape.title;
    share.target.hwnd = window;
    share.target.processId = int(program.processId());
    item->setShareScreenInfo(share);
    item->setChannelInfo(false, 0, 0, 0, false);
    item->sourceSwitch().switchTo(QString::number(window), SourceType::SharedWindow, QStringLiteral("share-1"), 0,
                                  QString(), QString());
    canvas.startAllSourceCaptures();

    QTRY_VERIFY_WITH_TIMEOUT(showsWindow(canvas.composed(), area, shape.size, kTop, kBottom), kShareWaitMs);
    for (const QSize size : {QSize(500, 250), QSize(480, 360), QSize(200, 400)}) {
        QVERIFY(program.resize(QStringLiteral("w"), size));
        QTRY_VERIFY2_WITH_TIMEOUT(showsWindow(canvas.composed(), area, size, kTop, kBottom),
                                  qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())),
                                  kShareWaitMs);
    }
    // Minimised (unmapped, with no window manager) and shown again.
    QVERIFY(program.unmap(QStringLiteral("w")));
    QTRY_VERIFY_WITH_TIMEOUT(showsNoWindow(canvas.composed(), area), kShareWaitMs);
    QVERIFY(program.map(QStringLiteral("w")));
    QTRY_VERIFY_WITH_TIMEOUT(showsWindow(canvas.composed(), area, QSize(200, 400), kTop, kBottom), kShareWaitMs);

    QVERIFY(program.close(QStringLiteral("w")));
    QTRY_VERIFY_WITH_TIMEOUT(showsNoWindow(canvas.composed(), area), kShareWaitMs);

    // Another window in the same area fills it as its first share did.
    shape.fill = QColor(40, 200, 60);
    shape.lowerFill = QColor(200, 200, 40);
    shape.size = QSize(400, 300);
    const quint64 second = program.open(QStringLiteral("v"), shape);
    QVERIFY(second != 0);
    share.target.hwnd = second;
    item->setShareScreenInfo(share);
    item->sourceSwitch().switchTo(QString::number(second), SourceType::SharedWindow, QStringLiteral("share-2"), 0,
                                  QString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(showsWindow(canvas.composed(), area, shape.size, shape.fill, shape.lowerFill),
                             kShareWaitMs);
    canvas.stopRefreshTimer();
    item->sourceSwitch().clear();
}

OCUVI_TEST_CLASS(TestSharedWindowArea)
#include "tst_sharedwindowarea.moc"
