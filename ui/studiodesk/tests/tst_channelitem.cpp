#include "ChannelItemTestAccess.h"
#include "StudioTestHome.h"
#include "studiodesk/sceneshow/graphicspart/channelitem/CurrentSceneAutoRecordFlag.h"
#include "studiodesk/sceneshow/graphicspart/CustomSpeedMenuItem.h"
#include "studiodesk/sceneshow/graphicspart/CustomVolumeBarItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CFileBase.h"
#include "MessageCapture.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "TestSuite.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

const int kItemTimeoutMs = 10000;

// Writes one line into the shared log when destroyed, with what it saw of
// the item's threads at that moment.
class RecordingSource : public CFileBase
{
public:
    RecordingSource(QStringList *log, QPointer<QThread> animation, QPointer<QThread> assist)
        : m_log(log)
        , m_animation(animation)
        , m_assist(assist)
    {
    }

    ~RecordingSource() override
    {
        const bool animationEnded = !m_animation || m_animation->isFinished() || !m_animation->isRunning();
        const bool assistEnded = !m_assist || m_assist->isFinished();
        const bool mainThread = QThread::currentThread() == qApp->thread();
        *m_log << QStringLiteral("source threads-ended=%1 main-thread=%2")
                      .arg(animationEnded && assistEnded)
                      .arg(mainThread);
    }

private:
    QStringList *m_log;
    QPointer<QThread> m_animation;
    QPointer<QThread> m_assist;
};

// A canvas of the given size; with a view the tool bar is laid out against it.
struct Canvas
{
    explicit Canvas(const QSizeF &size, bool withView)
        : scene(QRectF(QPointF(0, 0), size))
    {
        if (!withView)
            return;
        view.reset(new QGraphicsView(&scene));
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(size.toSize());
        view->show();
    }

    QGraphicsScene scene;
    std::unique_ptr<QGraphicsView> view;
};

} // namespace

class TestChannelItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void construction_data();
    void construction();
    void chineseInterface_data();
    void chineseInterface();
    void destructionEndsThreadsThenReleasesSources();
    void anchorRects_data();
    void anchorRects();
    void hitAreaPrecedence_data();
    void hitAreaPrecedence();
    void hoverArea_data();
    void hoverArea();
    void backgroundHoverLeavesCursorAndFlags();
    void zOrder_data();
    void zOrder();
    void viewRect();
    void anchorDrag_data();
    void anchorDrag();
    void unchangedDragKeepsCachedViewRect();
    void minimumSize_data();
    void minimumSize();
    void rectChangeIsAnnouncedAndTracked();
    void manualActionsRefusedDuringAutoRecord_data();
    void manualActionsRefusedDuringAutoRecord();
    void sourceKindSetsChannelType_data();
    void sourceKindSetsChannelType();
    void fitSizeKeepingAspect_data();
    void fitSizeKeepingAspect();
    void pendingMediaPosition_data();
    void pendingMediaPosition();

private:
    QString m_language;
};

void TestChannelItem::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
    m_language = SettingsDataManager::Instance()->getLanguage();
}

void TestChannelItem::cleanup()
{
    setCurrentSceneAutoRecordActive(false);
}

void TestChannelItem::cleanupTestCase()
{
    SettingsDataManager::Instance()->setLanguage(m_language);
}

void TestChannelItem::construction_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("default channel") << QRectF(20, 20, 400, 460);
    QTest::newRow("fractional") << QRectF(10.25, 7.5, 99.75, 80.5);
    QTest::newRow("off the canvas") << QRectF(-300, -200, 50, 40);
    QTest::newRow("empty") << QRectF();
}

void TestChannelItem::construction()
{
    QFETCH(QRectF, rect);
    vyoGraphicsRectItem item(rect);

    QCOMPARE(item.itemRect(), rect);
    QCOMPARE(item.getItemRect(), rect);
    QCOMPARE(item.pos(), QPointF(0, 0));
    QCOMPARE(item.type(), QGraphicsItem::UserType + 1);
    QCOMPARE(ChannelItemTestAccess::getSourceRealSize(item), QSize(400, 486));
    QCOMPARE(item.getOutputSize(), QSize(1280, 720));
    QCOMPARE(item.getChannelType(), 1);
    QCOMPARE(ChannelItemTestAccess::getAnimationDuration(item), 500);
    QCOMPARE(item.getAnimationType(), -1);
    QCOMPARE(item.boundingRect(), rect.adjusted(-6, -6, 6, 6));
    QVERIFY(item.flags().testFlag(QGraphicsItem::ItemIsMovable));
    QVERIFY(item.flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(item.flags().testFlag(QGraphicsItem::ItemSendsGeometryChanges));
    QVERIFY(item.acceptHoverEvents());
    QVERIFY(!ChannelItemTestAccess::controlPictures(item).picture(QStringLiteral("handling.png")).isNull());
    QVERIFY(!ChannelItemTestAccess::controlPictures(item).picture(QStringLiteral("airplayclip_hover.png")).isNull());
    QVERIFY(ChannelItemTestAccess::relayThread(item.drag())->isRunning());

    const ChannelInItemControls &parts = ChannelItemTestAccess::inItemControls(item);
    const QList<QGraphicsItem *> controls{parts.progressSlider(), parts.volumeBar(), parts.speedMenu()};
    for (QGraphicsItem *control : controls) {
        QVERIFY(control);
        QCOMPARE(control->parentItem(), &item);
        QVERIFY(!control->isVisible());
    }
    QCOMPARE(ChannelItemTestAccess::inItemControls(item).progressSlider()->pos(), QPointF(26, 91));
    QCOMPARE(ChannelItemTestAccess::inItemControls(item).progressSlider()->value(), 30);
    QCOMPARE(ChannelItemTestAccess::inItemControls(item).volumeBar()->boundingRect(), QRectF(0, 0, 12, 113));
    QCOMPARE(ChannelItemTestAccess::inItemControls(item).speedMenu()->boundingRect(), QRectF(0, 0, 66, 166));
}

void TestChannelItem::chineseInterface_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("traditional") << "zh-tw" << true;
    QTest::newRow("plain zh") << "zh" << true;
    QTest::newRow("simplified region") << "zh-CN" << false;
    QTest::newRow("english") << "en" << false;
}

void TestChannelItem::chineseInterface()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    QVERIFY(SettingsDataManager::Instance()->setLanguage(language));
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    QCOMPARE(item.isChineseInterface(), chinese);
}

void TestChannelItem::destructionEndsThreadsThenReleasesSources()
{
    QStringList log;
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 160, 120));
    QPointer<QThread> animation = item->sourceSwitch().animationThread();
    QPointer<QThread> assist = ChannelItemTestAccess::relayThread(item->drag());
    QVERIFY(animation && assist);
    connect(animation, &QObject::destroyed, this, [&log] { log << QStringLiteral("animation thread gone"); },
            Qt::DirectConnection);
    connect(assist, &QThread::finished, this, [&log] { log << QStringLiteral("assist thread finished"); },
            Qt::DirectConnection);
    connect(ChannelItemTestAccess::inItemControls(*item).speedMenu(), &QObject::destroyed, this,
            [&log] { log << QStringLiteral("controls gone"); });
    item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new RecordingSource(&log, animation, assist)),
                                          SourceType::LocalCamera, QStringLiteral("cam-1"));

    // A long transition is running when the item goes.
    emit item->sig_startSwitchAnimate(60000);
    QTRY_VERIFY_WITH_TIMEOUT(animation->isRunning() || animation->isFinished(), kItemTimeoutMs);

    QWeakPointer<CFileBase> source = item->currentSource().toWeakRef();
    delete item;

    QVERIFY(source.isNull());
    QVERIFY(!animation);
    QVERIFY(!assist);
    const QStringList expected{QStringLiteral("animation thread gone"), QStringLiteral("assist thread finished"),
                               QStringLiteral("source threads-ended=1 main-thread=1"),
                               QStringLiteral("controls gone")};
    QCOMPARE(log, expected);
}

void TestChannelItem::anchorRects_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QRectF>("hit");
    QTest::addColumn<QRectF>("strip");
    // Item (100, 50, 200, 120): right 300, bottom 170, frame width 1.
    QTest::newRow("top-left") << 0 << QRectF(94, 44, 12, 12) << QRectF();
    QTest::newRow("top") << 1 << QRectF(99, 43, 202, 13) << QRectF(99, 49, 202, 1);
    QTest::newRow("top-right") << 2 << QRectF(294, 44, 12, 12) << QRectF();
    QTest::newRow("right") << 3 << QRectF(294, 49, 13, 122) << QRectF(300, 49, 1, 122);
    QTest::newRow("bottom-right") << 4 << QRectF(294, 165, 12, 12) << QRectF();
    QTest::newRow("bottom") << 5 << QRectF(99, 164, 202, 13) << QRectF(99, 170, 202, 1);
    QTest::newRow("bottom-left") << 6 << QRectF(94, 165, 12, 12) << QRectF();
    QTest::newRow("left") << 7 << QRectF(93, 49, 13, 122) << QRectF(99, 49, 1, 122);
    QTest::newRow("not an anchor") << 9 << QRectF() << QRectF();
}

void TestChannelItem::anchorRects()
{
    QFETCH(int, anchor);
    QFETCH(QRectF, hit);
    QFETCH(QRectF, strip);
    vyoGraphicsRectItem item(QRectF(0, 0, 10, 10));
    item.setItemRect(QRectF(100, 50, 200, 120));
    QCOMPARE(item.frame().geometry().anchorRect(anchor), hit);
    QCOMPARE(item.frame().geometry().edgeRect(anchor), strip);
}

void TestChannelItem::hitAreaPrecedence_data()
{
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<int>("channelType");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("openPopup");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("area");
    using I = vyoGraphicsRectItem;
    QTest::newRow("corner before edges") << 0 << 3 << true << 0 << "top-left" << int(I::LeftTop);
    QTest::newRow("bottom-left corner") << 0 << 3 << true << 0 << "bottom-left" << int(I::LeftBottom);
    QTest::newRow("left edge") << 0 << 3 << true << 0 << "left" << int(I::Left);
    QTest::newRow("top edge") << 0 << 3 << true << 0 << "top" << int(I::Top);
    QTest::newRow("background has no anchors") << 0 << 0 << true << 0 << "top-left" << int(I::NoArea);
    QTest::newRow("anchors also while inactive") << 0 << 3 << false << 0 << "right" << int(I::Right);
    QTest::newRow("controls need the active item") << 0 << 3 << false << 0 << "maximise" << int(I::NoArea);
    QTest::newRow("maximise") << 0 << 3 << true << 0 << "maximise" << int(I::MaximizeButton);
    QTest::newRow("bring to top") << 0 << 3 << true << 0 << "bring-to-top" << int(I::BringToTopButton);
    QTest::newRow("bar background") << 0 << 3 << true << 0 << "bar-end" << int(I::ControlBar);
    QTest::newRow("media play") << 3 << 3 << true << 0 << "play" << int(I::PlayPause);
    QTest::newRow("media progress") << 4 << 3 << true << 0 << "progress" << int(I::ProgressSlider);
    QTest::newRow("camera settings") << 1 << 1 << true << 0 << "camera-settings" << int(I::CameraSettingsButton);
    QTest::newRow("inside the item") << 3 << 3 << true << 0 << "centre" << int(I::NoArea);
    QTest::newRow("open volume popup before bottom edge")
        << 3 << 3 << true << int(I::VolumeButton) << "volume-over-bottom" << int(I::VolumeBar);
    QTest::newRow("closed volume popup leaves the edge")
        << 3 << 3 << true << 0 << "volume-over-bottom" << int(I::Bottom);
    QTest::newRow("popup only for media") << 0 << 3 << true << int(I::VolumeButton) << "centre" << int(I::NoArea);
}

void TestChannelItem::hitAreaPrecedence()
{
    QFETCH(int, sourceKind);
    QFETCH(int, channelType);
    QFETCH(bool, active);
    QFETCH(int, openPopup);
    QFETCH(QString, where);
    QFETCH(int, area);

    Canvas canvas(QSizeF(1280, 720), true);
    QVERIFY(QTest::qWaitForWindowExposed(canvas.view.get()));
    auto *item = new vyoGraphicsRectItem(QRectF(200, 150, 400, 300));
    canvas.scene.addItem(item);
    item->sourceSwitch().setChannelType(channelType);
    item->sourceSwitch().setSourceKind(sourceKind);
    item->setItemActive(active);
    item->setItemHovered(true);
    if (openPopup)
        item->setHoverArea(openPopup);
    QVERIFY(item->frame().geometry().isToolBarBelow());

    const QRectF r = item->itemRect();
    const QRectF bar = item->frame().geometry().toolBarRect();
    const QHash<QString, QPointF> points{
        {"top-left", r.topLeft()},
        {"bottom-left", QPointF(r.left(), r.bottom() + 1)},
        {"left", QPointF(r.left() + 2, r.center().y())},
        {"right", QPointF(r.right() - 2, r.center().y())},
        {"top", QPointF(r.center().x(), r.top() - 4)},
        {"centre", r.center()},
        {"maximise", item->frame().controlRect(vyoGraphicsRectItem::MaximizeButton).center()},
        {"bring-to-top", item->frame().controlRect(vyoGraphicsRectItem::BringToTopButton).center()},
        {"bar-end", QPointF(bar.right() - 2, bar.center().y())},
        {"play", item->frame().controlRect(vyoGraphicsRectItem::PlayPause).center()},
        {"progress", item->frame().controlRect(vyoGraphicsRectItem::ProgressSlider).center()},
        {"camera-settings", item->frame().controlRect(vyoGraphicsRectItem::CameraSettingsButton).center()},
        {"volume-over-bottom",
         QPointF(item->frame().controlRect(vyoGraphicsRectItem::VolumeButton).center().x(), r.bottom() + 2)},
    };
    QVERIFY(points.contains(where));
    const QPointF point = points.value(where);
    QCOMPARE(item->frame().hitArea(point), area);
    QCOMPARE(item->frame().hits(point), area != vyoGraphicsRectItem::NoArea || r.contains(point));
}

void TestChannelItem::hoverArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("volumeShown");
    QTest::addColumn<bool>("speedShown");
    using I = vyoGraphicsRectItem;
    QTest::newRow("left-top") << int(I::LeftTop) << int(Qt::SizeFDiagCursor) << -1 << false << false;
    QTest::newRow("top") << int(I::Top) << int(Qt::SizeVerCursor) << -1 << false << false;
    QTest::newRow("left-bottom") << int(I::LeftBottom) << int(Qt::SizeBDiagCursor) << -1 << false << false;
    QTest::newRow("right") << int(I::Right) << int(Qt::SizeHorCursor) << -1 << false << false;
    QTest::newRow("next page") << int(I::NextPage) << int(Qt::PointingHandCursor) << int(I::NextPage) << false
                               << false;
    QTest::newRow("progress") << int(I::ProgressSlider) << int(Qt::PointingHandCursor) << -1 << false << false;
    QTest::newRow("volume button") << int(I::VolumeButton) << int(Qt::PointingHandCursor) << int(I::VolumeButton)
                                   << true << false;
    QTest::newRow("speed menu") << int(I::SpeedMenu) << int(Qt::PointingHandCursor) << -1 << false << true;
    QTest::newRow("bar") << int(I::ControlBar) << int(Qt::ArrowCursor) << -1 << false << false;
    QTest::newRow("unused code") << 8 << int(Qt::ArrowCursor) << -1 << false << false;
    QTest::newRow("out of range") << 99 << int(Qt::ArrowCursor) << -1 << false << false;
}

void TestChannelItem::hoverArea()
{
    QFETCH(int, area);
    QFETCH(int, cursor);
    QFETCH(int, flag);
    QFETCH(bool, volumeShown);
    QFETCH(bool, speedShown);
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    // Every earlier flag goes.
    item.setHoverArea(vyoGraphicsRectItem::SpeedButton);
    item.setHoverArea(vyoGraphicsRectItem::MaximizeButton);

    QCOMPARE(item.setHoverArea(area), cursor);
    for (int code = 0; code <= vyoGraphicsRectItem::BringToTopButton; ++code)
        QCOMPARE(item.frame().hover().isSet(code), code == flag);
    QCOMPARE(item.frame().hover().isVolumeBarShown(), volumeShown);
    QCOMPARE(item.frame().hover().isSpeedMenuShown(), speedShown);
}

void TestChannelItem::backgroundHoverLeavesCursorAndFlags()
{
    Canvas canvas(QSizeF(1280, 720), true);
    QVERIFY(QTest::qWaitForWindowExposed(canvas.view.get()));
    auto *item = new vyoGraphicsRectItem(QRectF(200, 150, 400, 300));
    canvas.scene.addItem(item);
    item->sourceSwitch().setChannelType(0);
    item->setItemActive(true);
    canvas.view->setCursor(Qt::WaitCursor);
    item->setHoverArea(vyoGraphicsRectItem::MaximizeButton);

    const QPointF onButton = item->frame().controlRect(vyoGraphicsRectItem::BringToTopButton).center();
    QVERIFY(item->handleSceneMouseMove(onButton));
    QVERIFY(ChannelItemTestAccess::isItemHovered(*item));
    QCOMPARE(canvas.view->cursor().shape(), Qt::WaitCursor);
    QVERIFY(item->frame().hover().isSet(vyoGraphicsRectItem::MaximizeButton));
    QVERIFY(!item->frame().hover().isSet(vyoGraphicsRectItem::BringToTopButton));

    QVERIFY(!item->handleSceneMouseMove(QPointF(1200, 20)));
    QVERIFY(!item->frame().hover().isSet(vyoGraphicsRectItem::MaximizeButton));
    QVERIFY(!ChannelItemTestAccess::isItemHovered(*item));
}

void TestChannelItem::zOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<qreal>("z");
    QTest::newRow("first") << 0 << qreal(10);
    QTest::newRow("third") << 3 << qreal(7);
    QTest::newRow("ten") << 10 << qreal(0);
    QTest::newRow("eleven") << 11 << qreal(11);
    QTest::newRow("twelve") << 12 << qreal(12);
}

void TestChannelItem::zOrder()
{
    QFETCH(int, order);
    QFETCH(qreal, z);
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    item.setChannelOrder(order);
    QCOMPARE(item.getChannelOrder(), order);
    QCOMPARE(item.zValue(), z);
}

void TestChannelItem::viewRect()
{
    Canvas canvas(QSizeF(1920, 1080), false);
    auto *item = new vyoGraphicsRectItem(QRectF(960, 540, 960, 540));
    canvas.scene.addItem(item);
    QCOMPARE(item->getViewRect(), QRect(640, 360, 640, 360));
    QCOMPARE(item->getSourceViewRect(true), QRect(640, 360, 640, 360));
    // The natural 400 x 486 picture fitted into it, centred.
    const QRect fitted = item->getSourceViewRect(false);
    QCOMPARE(fitted.height(), 360);
    QCOMPARE(fitted.center(), QRect(640, 360, 640, 360).center());

    item->updatePortraitValue(true);
    item->markViewRectStale();
    QCOMPARE(item->getViewRect(), QRect(360, 640, 360, 640));

    // A moved item is drawn where it now is, not where it was.
    item->updatePortraitValue(false);
    item->markViewRectStale();
    QCOMPARE(item->getViewRect(), QRect(640, 360, 640, 360));
    item->setItemRect(QRectF(0, 0, 480, 270));
    QCOMPARE(item->getViewRect(), QRect(0, 0, 320, 180));
}

void TestChannelItem::anchorDrag_data()
{
    QTest::addColumn<QRectF>("start");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("result");
    QTest::addColumn<bool>("overflow");
    using I = vyoGraphicsRectItem;
    QTest::newRow("bottom-right below the minimum")
        << QRectF(100, 100, 300, 200) << int(I::RightBottom) << QPointF(150, 150) << QRectF(100, 100, 120, 120) << true;
    QTest::newRow("top-left below the minimum")
        << QRectF(200, 200, 200, 200) << int(I::LeftTop) << QPointF(350, 350) << QRectF(279, 279, 121, 121) << true;
    QTest::newRow("top-left far out keeps the centre in")
        << QRectF(200, 200, 801, 401) << int(I::LeftTop) << QPointF(-1500, -900) << QRectF(-1000, -600, 2001, 1201)
        << true;
    QTest::newRow("right up to twice the scene")
        << QRectF(-100, 100, 300, 200) << int(I::Right) << QPointF(5000, 150) << QRectF(-100, 100, 2560, 200) << true;
    QTest::newRow("bottom edge only") << QRectF(100, 100, 300, 200) << int(I::Bottom) << QPointF(9, 500)
                                      << QRectF(100, 100, 300, 400) << true;
    QTest::newRow("not an anchor") << QRectF(100, 100, 300, 200) << int(I::MaximizeButton) << QPointF(900, 600)
                                   << QRectF(100, 100, 300, 200) << true;
    QTest::newRow("bounded: top-left stops at the canvas")
        << QRectF(200, 200, 801, 401) << int(I::LeftTop) << QPointF(-1500, -900) << QRectF(0, 0, 1001, 601) << false;
    QTest::newRow("bounded: right stops at the canvas")
        << QRectF(100, 100, 300, 200) << int(I::Right) << QPointF(5000, 150) << QRectF(100, 100, 1180, 200) << false;
    QTest::newRow("bounded: minimum")
        << QRectF(200, 200, 200, 200) << int(I::LeftTop) << QPointF(350, 350) << QRectF(279, 279, 121, 121) << false;
}

void TestChannelItem::anchorDrag()
{
    QFETCH(QRectF, start);
    QFETCH(int, anchor);
    QFETCH(QPointF, point);
    QFETCH(QRectF, result);
    QFETCH(bool, overflow);
    Canvas canvas(QSizeF(1280, 720), false);
    auto *item = new vyoGraphicsRectItem(start);
    auto *background = new vyoGraphicsRectItem(start);
    canvas.scene.addItem(item);
    canvas.scene.addItem(background);
    background->sourceSwitch().setChannelType(0);
    for (vyoGraphicsRectItem *target : {item, background}) {
        if (overflow)
            target->resizeItemByAnchorOverflow(anchor, point);
        else
            target->resizeItemByAnchor(anchor, point);
    }
    QCOMPARE(item->itemRect(), result);
    // The background channel is never resized.
    QCOMPARE(background->itemRect(), start);
}

void TestChannelItem::unchangedDragKeepsCachedViewRect()
{
    Canvas canvas(QSizeF(1280, 720), false);
    auto *item = new vyoGraphicsRectItem(QRectF(100, 100, 200, 200));
    canvas.scene.addItem(item);
    const QRect before = item->getViewRect();
    QCOMPARE(before, QRect(100, 100, 200, 200));

    canvas.scene.setSceneRect(0, 0, 2560, 1440);
    item->resizeItemByAnchorOverflow(vyoGraphicsRectItem::RightBottom, QPointF(300.4, 300.6));
    QCOMPARE(item->getViewRect(), before);

    item->resizeItemByAnchorOverflow(vyoGraphicsRectItem::RightBottom, QPointF(500, 500));
    QCOMPARE(item->itemRect(), QRectF(100, 100, 400, 400));
    QCOMPARE(item->getViewRect(), QRect(50, 50, 200, 200));
}

void TestChannelItem::minimumSize_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("result");
    const QRectF start(10, 10, 300, 300);
    QTest::newRow("visible centre to the right") << 3 << QRectF(100, 100, 80, 200) << QRectF(100, 100, 120, 200);
    QTest::newRow("visible centre to the left") << 3 << QRectF(1000, 100, 80, 200) << QRectF(960, 100, 120, 200);
    QTest::newRow("both axes") << 1 << QRectF(1000, 600, 50, 30) << QRectF(930, 510, 120, 120);
    QTest::newRow("background covers the canvas") << 0 << QRectF(100, 100, 80, 200) << QRectF(0, 0, 1280, 720);
    QTest::newRow("zero width ignored") << 3 << QRectF(100, 100, 0, 200) << start;
    QTest::newRow("negative height ignored") << 3 << QRectF(100, 100, 200, -5) << start;
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    QTest::newRow("not a number ignored") << 3 << QRectF(nan, 100, 200, 200) << start;
}

void TestChannelItem::minimumSize()
{
    QFETCH(int, channelType);
    QFETCH(QRectF, rect);
    QFETCH(QRectF, result);
    Canvas canvas(QSizeF(1280, 720), false);
    auto *item = new vyoGraphicsRectItem(QRectF(10, 10, 300, 300));
    canvas.scene.addItem(item);
    item->sourceSwitch().setChannelType(channelType);
    item->setItemRect(rect, true, false);
    QCOMPARE(item->itemRect(), result);
}

void TestChannelItem::rectChangeIsAnnouncedAndTracked()
{
    Canvas canvas(QSizeF(1920, 1080), false);
    auto *item = new vyoGraphicsRectItem(QRectF(0, 0, 160, 120));
    canvas.scene.addItem(item);
    item->setSceneID(QStringLiteral("scene-1"));
    item->setChannelOrder(2);
    item->drag().setDragMode(vyoGraphicsRectItem::Resizing);
    QSignalSpy announced(item, &vyoGraphicsRectItem::sig_ItemRectChanged);
    QSignalSpy thumbnail(item, &vyoGraphicsRectItem::sig_needUpdateSceneThumb);
    QSignalSpy tracked(item, &vyoGraphicsRectItem::sig_trackChannelOperation);

    item->setItemRect(QRectF(960, 540, 480, 270), false, true);
    QCOMPARE(announced.count(), 0);   // handled on a later turn, after the assist thread
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, kItemTimeoutMs);
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("scene-1"));
    QCOMPARE(announced.at(0).at(1).toInt(), 2);
    QCOMPARE(announced.at(0).at(2).toRectF(), QRectF(640, 360, 320, 180));
    QCOMPARE(thumbnail.count(), 1);
    QCOMPARE(tracked.count(), 1);
    QCOMPARE(tracked.at(0).at(2).toString(), QStringLiteral("channelrect_resize"));
    QCOMPARE(item->drag().dragMode(), int(vyoGraphicsRectItem::Idle));
}

void TestChannelItem::manualActionsRefusedDuringAutoRecord_data()
{
    QTest::addColumn<bool>("recording");
    QTest::newRow("automatic recording runs") << true;
    QTest::newRow("no recording") << false;
}

void TestChannelItem::manualActionsRefusedDuringAutoRecord()
{
    QFETCH(bool, recording);
    QStringList log;
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    item.setSceneID(QStringLiteral("S1"));
    item.setChannelID(QStringLiteral("C1"));
    item.setChannelOrder(1);
    item.sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new RecordingSource(&log, nullptr, nullptr)),
                                         SourceType::LocalCamera, QStringLiteral("cam"));
    QSignalSpy selected(&item, &vyoGraphicsRectItem::selectItemChanged);
    int settings = 0;
    const QMetaObject::Connection counting = connect(BridgeConnector::getInstance(),
                                                     &BridgeConnector::signalShowCameraSourceSetWindow, this,
                                                     [&settings] { ++settings; });
    setCurrentSceneAutoRecordActive(recording);

    MessageCapture messages;
    ChannelItemTestAccess::cameraDevice(item).openCameraSettings();
    QCOMPARE(item.rejectManualActionDuringAutoRecord(QStringLiteral("media-play-pause")), recording);

    QCOMPARE(selected.count(), recording ? 0 : 1);
    QCOMPARE(settings, recording ? 0 : 1);
    QCOMPARE(messages.count(QStringLiteral("manual-action-rejected")), recording ? 2 : 0);
    QCOMPARE(messages.lines(QtWarningMsg).size(), recording ? 2 : 0);
    QCOMPARE(messages.count(QStringLiteral(" action channel-settings reason auto-record-active")), recording ? 1 : 0);
    QCOMPARE(messages.count(QStringLiteral(" action media-play-pause reason auto-record-active")), recording ? 1 : 0);
    QCOMPARE(messages.count(QStringLiteral("sceneId S1")), recording ? 2 : 0);
    disconnect(counting);
}

void TestChannelItem::sourceKindSetsChannelType_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<int>("result");
    QTest::newRow("network camera on the main camera") << 4 << int(SourceType::NetworkCamera) << 4;
    QTest::newRow("camera on a content channel") << 3 << int(SourceType::NetworkCamera) << 1;
    QTest::newRow("document on a camera channel") << 1 << int(SourceType::MultiPageDocument) << 3;
    QTest::newRow("document channel of the model") << 2 << int(SourceType::Picture) << 3;
    QTest::newRow("background keeps its type") << 0 << int(SourceType::LocalCamera) << 0;
}

void TestChannelItem::sourceKindSetsChannelType()
{
    QFETCH(int, channelType);
    QFETCH(int, sourceKind);
    QFETCH(int, result);
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    item.sourceSwitch().setChannelType(channelType);
    item.sourceSwitch().setSourceKind(sourceKind);
    QCOMPARE(item.getSourceKind(), sourceKind);
    QCOMPARE(item.getChannelType(), result);
}

void TestChannelItem::fitSizeKeepingAspect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("result");
    QTest::newRow("larger") << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("smaller") << QSize(640, 480) << QSize(960, 720);
    QTest::newRow("touching the bound") << QSize(1280, 500) << QSize(1280, 500);
    QTest::newRow("empty") << QSize(0, 480) << QSize(0, 480);
}

void TestChannelItem::fitSizeKeepingAspect()
{
    QFETCH(QSize, size);
    QFETCH(QSize, result);
    QCOMPARE(vyoGraphicsRectItem::fitSizeKeepingAspect(1280, 720, size.width(), size.height()), result);
}

void TestChannelItem::pendingMediaPosition_data()
{
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QString>("sourceId");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("kept");
    QTest::newRow("video") << int(SourceType::Video) << "C1" << "S1" << qint64(1500) << true;
    QTest::newRow("audio from the start") << int(SourceType::Audio) << "C1" << "S1" << qint64(0) << true;
    QTest::newRow("negative position") << int(SourceType::Video) << "C1" << "S1" << qint64(-1) << false;
    QTest::newRow("other source") << int(SourceType::Video) << "C1" << "S2" << qint64(1500) << false;
    QTest::newRow("other channel") << int(SourceType::Video) << "C2" << "S1" << qint64(1500) << false;
    QTest::newRow("picture") << int(SourceType::Picture) << "C1" << "S1" << qint64(1500) << false;
}

void TestChannelItem::pendingMediaPosition()
{
    QFETCH(int, sourceKind);
    QFETCH(QString, channelId);
    QFETCH(QString, sourceId);
    QFETCH(qint64, position);
    QFETCH(bool, kept);
    QStringList log;
    vyoGraphicsRectItem item(QRectF(0, 0, 160, 120));
    item.setChannelID(QStringLiteral("C1"));
    item.sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(new RecordingSource(&log, nullptr, nullptr)),
                                         sourceKind, QStringLiteral("S1"));
    item.mediaFace().setPendingSeek(channelId, sourceId, position);
    QCOMPARE(ChannelItemTestAccess::playback(item).hasPendingSeek(), kept);
    QCOMPARE(ChannelItemTestAccess::playback(item).pendingSeek(), kept ? position : 0);
}

OCUVI_TEST_CLASS(TestChannelItem)
#include "tst_channelitem.moc"
