// Source switches of an area that has a transition: the composed picture
// passes through mixed frames, a switch or a clear asked for meanwhile waits
// for the forced stop and only the newest one is carried out, and a document
// page giving way to a video with a saved play position ends with the video
// alone on the canvas.
#include "ChannelItemTestAccess.h"
#include "MediaClips.h"
#include "SceneAreaTestAccess.h"
#include "SceneShowFixture.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "capture/CMediaType.h"
#include "capture/CPicType.h"
#include "studiodesk/sceneshow/CSceneShowItemWidget.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int kTransitionTimeoutMs = TestSuite::guardMs(30000);

SourceData pictureSource(const QString &path)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = SourceType::Picture;
    source.fileType = SupportedFileType::Picture;
    source.description = path;
    return source;
}

bool isMixedRedBlue(const QColor &colour)
{
    return colour.red() > 50 && colour.blue() > 50 && colour.red() < 215 && colour.blue() < 215;
}

} // namespace

class TestChannelTransitions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fadeShowsMixedFrames();
    void requestsDuringATransitionWaitForTheStop_data();
    void requestsDuringATransitionWaitForTheStop();
    void documentToVideoWithSavedPosition();

private:
    // A scene of one area of these sources with the transition type and
    // span, shown in a scene area; the first source is on screen.
    vyoGraphicsRectItem *showArea(const QList<SourceData> &sources, int type, const QString &span);
    void switchTo(const SourceData &source);

    std::unique_ptr<SceneShowFixture> m_fixture;
    std::unique_ptr<CSceneShowWidget> m_sceneArea;
    QString m_sceneId;
    ChannelData m_channel;
};

void TestChannelTransitions::initTestCase()
{
    QVERIFY(settingsStoreIsIsolated());
}

void TestChannelTransitions::cleanup()
{
    m_sceneArea.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture.reset();
}

vyoGraphicsRectItem *TestChannelTransitions::showArea(const QList<SourceData> &sources, int type,
                                                      const QString &span)
{
    m_channel = SceneShowFixture::pictureChannel(sources.first().description, 0);
    m_channel.sources = sources;
    m_channel.sourceSel = sources.first().sourceId;
    m_channel.geometry = QRectF(0, 0, 1280, 720);
    m_channel.settings.animationType = type;
    m_channel.settings.animationSpan = span;
    m_sceneId = m_fixture->addScene({m_channel});
    m_sceneArea = std::make_unique<CSceneShowWidget>();
    m_sceneArea->resize(640, 360);
    m_sceneArea->show();
    if (!QTest::qWaitForWindowExposed(m_sceneArea.get()))
        return nullptr;
    m_sceneArea->loadSceneInfoToShowByID(m_sceneId);
    return SceneAreaTestAccess::currentItem(*m_sceneArea)->canvas()->findChannelItemById(m_channel.channelId);
}

void TestChannelTransitions::switchTo(const SourceData &source)
{
    emit BridgeConnector::getInstance()->signalSourceChanged(m_sceneId, m_channel.channelId, source.sourceId, 0, -1);
}

void TestChannelTransitions::fadeShowsMixedFrames()
{
    m_fixture = std::make_unique<SceneShowFixture>();
    const SourceData red = pictureSource(m_fixture->picture(QStringLiteral("t-red.png"), Qt::red));
    const SourceData blue = pictureSource(m_fixture->picture(QStringLiteral("t-blue.png"), Qt::blue));
    vyoGraphicsRectItem *item = showArea({red, blue}, 1, QStringLiteral("1.5"));
    QVERIFY(item);
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(*m_sceneArea)->canvas();
    const QPoint centre = item->getViewRect().center();
    const auto shownAt = [canvas, centre] {
        QImage shown;
        canvas->getCurrentImage(shown);
        return shown.isNull() ? QColor() : shown.pixelColor(centre);
    };
    const auto isRed = [](const QColor &colour) { return colour.red() > 200 && colour.blue() < 40; };
    const auto isBlue = [](const QColor &colour) { return colour.blue() > 200 && colour.red() < 40; };
    QTRY_VERIFY_WITH_TIMEOUT(isRed(shownAt()), kTransitionTimeoutMs);
    // The channel's first transition builds its drawing on the way, which
    // software rendering may take the whole span for; the second is watched.
    switchTo(blue);
    QTRY_VERIFY_WITH_TIMEOUT(!item->isSwitchAnimationRunning() && isBlue(shownAt()), kTransitionTimeoutMs);

    switchTo(red);
    QVERIFY(item->isSwitchAnimationRunning());
    bool mixed = false;
    QElapsedTimer waited;
    waited.start();
    while (item->isSwitchAnimationRunning() && waited.elapsed() < kTransitionTimeoutMs) {
        mixed = mixed || isMixedRedBlue(shownAt());
        QTest::qWait(20);
    }
    QVERIFY(mixed);
    QVERIFY(!item->isSwitchAnimationRunning());
    QCOMPARE(item->getSourceID(), red.sourceId);
    QTRY_VERIFY_WITH_TIMEOUT(isRed(shownAt()), kTransitionTimeoutMs);
}

void TestChannelTransitions::requestsDuringATransitionWaitForTheStop_data()
{
    QTest::addColumn<QStringList>("requests");   // sources by name; "clear" empties the area
    QTest::addColumn<QString>("shown");           // empty: the area is empty
    QTest::newRow("two switches: the newest") << QStringList{"green", "white"} << "white";
    QTest::newRow("a clear") << QStringList{"clear"} << "";
    QTest::newRow("a switch, then a clear") << QStringList{"green", "clear"} << "";
    QTest::newRow("a clear, then a switch") << QStringList{"clear", "white"} << "white";
}

// Each request is made while the red-to-blue transition runs; the forced stop
// makes blue current first.
void TestChannelTransitions::requestsDuringATransitionWaitForTheStop()
{
    QFETCH(QStringList, requests);
    QFETCH(QString, shown);
    m_fixture = std::make_unique<SceneShowFixture>();
    QMap<QString, SourceData> sources;
    for (const auto &colour : {std::make_pair("red", Qt::red), std::make_pair("blue", Qt::blue),
                               std::make_pair("green", Qt::green), std::make_pair("white", Qt::white)})
        sources.insert(colour.first,
                       pictureSource(m_fixture->picture(QStringLiteral("w-%1.png").arg(colour.first), colour.second)));
    vyoGraphicsRectItem *item = showArea({sources["red"], sources["blue"], sources["green"], sources["white"]}, 4,
                                         QStringLiteral("1.5"));
    QVERIFY(item);
    switchTo(sources["blue"]);
    QVERIFY(item->isSwitchAnimationRunning());
    QSignalSpy forceStops(item, &vyoGraphicsRectItem::sig_needToForceStopAnimation);
    for (const QString &request : requests) {
        if (request == QLatin1String("clear"))
            emit BridgeConnector::getInstance()->signalClearChannelSource(m_sceneId, m_channel.channelId);
        else
            switchTo(sources[request]);
    }
    QVERIFY(forceStops.count() >= 1);
    if (shown.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!item->currentSource(), kTransitionTimeoutMs);
        QVERIFY(!item->isSwitchAnimationRunning());
        QVERIFY(item->getSourceID().isEmpty());
        QCOMPARE(item->getSourceKind(), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!item->isSwitchAnimationRunning() && item->getSourceID() == sources[shown].sourceId,
                             kTransitionTimeoutMs);
    auto *picture = qobject_cast<CPicType *>(item->currentSource().data());
    QVERIFY(picture);
    QImage current;
    picture->getImg(current);
    QCOMPARE(current.pixelColor(current.rect().center()), QColor(shown));
}

// The video takes the whole area at the end, from its saved place, and the
// picture keeps following the video.
void TestChannelTransitions::documentToVideoWithSavedPosition()
{
    m_fixture = std::make_unique<SceneShowFixture>();
    const QString pages = m_fixture->folder() + QStringLiteral("/pages");
    QVERIFY(QDir().mkpath(pages));
    QVERIFY(QFile::copy(m_fixture->picture(QStringLiteral("page.png"), Qt::white), pages + QStringLiteral("/Page1.png")));
    SourceData document;
    document.sourceId = ScenarioIds::create();
    document.type = SourceType::MultiPageDocument;
    document.fileType = SupportedFileType::Pdf;
    document.contentFolder = pages;
    document.pageCount = 1;
    document.currentPage = 1;
    document.description = pages + QStringLiteral("/Page1.png");
    const QString clip = m_fixture->folder() + QStringLiteral("/green.mp4");
    QVERIFY(MediaClips::writeColourVideo(clip, QStringLiteral("green"), 6));
    SourceData video;
    video.sourceId = ScenarioIds::create();
    video.type = SourceType::Video;
    video.fileType = SupportedFileType::Video;
    video.description = clip;
    video.mediaPosition = 3000;
    vyoGraphicsRectItem *item = showArea({document, video}, 2, QStringLiteral("0.5"));
    QVERIFY(item);
    OcuviGraphics::VyoGraphicsScene *canvas = SceneAreaTestAccess::currentItem(*m_sceneArea)->canvas();

    switchTo(video);
    QVERIFY(item->isSwitchAnimationRunning());
    QVERIFY(ChannelItemTestAccess::playback(*item).hasPendingSeek());
    QCOMPARE(ChannelItemTestAccess::playback(*item).pendingSeek(), qint64(3000));
    QTRY_VERIFY_WITH_TIMEOUT(!item->isSwitchAnimationRunning(), kTransitionTimeoutMs);
    auto *media = qobject_cast<CMediaType *>(item->currentSource().data());
    QVERIFY(media);
    QTRY_VERIFY_WITH_TIMEOUT(media->isPlaying(), kTransitionTimeoutMs);
    const QRect area = item->getViewRect();
    const auto greenAt = [canvas](const QPoint &point) {
        QImage shown;
        canvas->getCurrentImage(shown);
        if (shown.isNull())
            return false;
        const QColor colour = shown.pixelColor(point);
        return colour.green() > 90 && colour.red() < 60 && colour.blue() < 60;
    };
    const QPoint top(area.center().x(), area.top() + area.height() / 6);
    const QPoint bottom(area.center().x(), area.bottom() - area.height() / 6);
    QTRY_VERIFY_WITH_TIMEOUT(greenAt(top) && greenAt(bottom), kTransitionTimeoutMs);
}

OCUVI_TEST_CLASS(TestChannelTransitions)
#include "tst_channeltransitions.moc"
