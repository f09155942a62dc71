#include "CMediaType.h"
#include "CanvasTick.h"
#include "MessageCapture.h"
#include "QtAVAudioFilter.h"
#include "QtAVBackPlayer.h"
#include "RecorderTestKit.h"
#include "SyncProbe.h"
#include "TestSuite.h"
#include "VideoRecordingFeed.h"

#include <AudioPlayer.h>
#include <PlayerAVRecorder.h>
#include <QtAV/AVClock.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// The fixture's red block sits in the top-left corner of a blue picture.
bool redAt(const QImage &picture, Corner corner)
{
    if (picture.isNull())
        return false;
    const int inset = 8;
    const int x = (corner == TopLeft || corner == BottomLeft) ? inset : picture.width() - 1 - inset;
    const int y = (corner == TopLeft || corner == TopRight) ? inset : picture.height() - 1 - inset;
    const QColor colour = picture.pixelColor(x, y);
    return colour.red() > 150 && colour.blue() < 100;
}

bool frameShown(CMediaType &source, QImage &picture)
{
    return source.getImg(picture) && picture != CMediaType::waitingImage();
}

} // namespace


class TestMediaSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void waitingPictureBeforePlay();
    void replacePictureWinsOverFrames();
    void seekNearCurrentRefusedAndNearEndPulledBack();
    void rotatedTracksShowUpright_data();
    void rotatedTracksShowUpright();
    void pauseSuppressesPositionChanged();
    void pausedPictureStaysWhereTheClockStopped();
    void noSignalsAfterStop();
    void corruptFileReportsErrorAndWaits();
    void soundStaysOnItsPicture_data();
    void soundStaysOnItsPicture();
    void soundAfterAStalledDeviceIsOnTime();
    void recordingKeepsSoundOnItsPicture_data();
    void recordingKeepsSoundOnItsPicture();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool ffmpeg(const QStringList &arguments);
    void startPlaying(CMediaType &source);
    void seekTo(CMediaType &source, qint64 ms);
    void tileSwitchAndBack(std::unique_ptr<CMediaType> &video, const std::function<void(CMediaType *)> &shows);
    void pauseAndPlay(CMediaType &video, bool leaveScene, const std::function<void(CMediaType *)> &shows);

    QTemporaryDir m_dir;
    bool m_haveTool = false;
};

bool TestMediaSource::ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + arguments);
    if (!process.waitForStarted(5000))
        return false;
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

void TestMediaSource::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_haveTool = ffmpeg({"-f", "lavfi", "-i",
                         "color=c=blue:s=160x120:r=10:d=2,drawbox=x=0:y=0:w=48:h=36:color=red:t=fill", "-c:v",
                         "mpeg4", "-q:v", "2", path("plain.mp4")});
    if (!m_haveTool)
        return;
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "20", "-c:v", "mpeg4", "-q:v", "2",
                    path("counting.mp4")}));
    // A white picture and a beep at the start of every second, over noise
    // that takes its time to decode from the one key frame.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i",
                    "color=c=black:s=640x360:r=30:d=6,noise=alls=30:allf=t,"
                    "drawbox=w=iw:h=ih:color=white:t=fill:enable=eq(mod(n\\,30)\\,0)",
                    "-f", "lavfi", "-i", "aevalsrc=if(lt(mod(t\\,1)\\,0.04)\\,0.8*sin(2*PI*3300*t)\\,0):s=48000:d=6",
                    "-c:v", "mpeg4", "-q:v", "4", "-g", "180", "-c:a", "pcm_s16le", path("flash.mkv")}));
    // The ffmpeg tool keeps a "rotate" tag (as a display matrix) only when copying.
    for (const char *degrees : {"90", "180", "270"})
        QVERIFY(ffmpeg({"-i", path("plain.mp4"), "-c", "copy", "-metadata:s:v", QStringLiteral("rotate=%1").arg(degrees),
                        path(QStringLiteral("r%1.mp4").arg(degrees))}));
}

void TestMediaSource::startPlaying(CMediaType &source)
{
    QSignalSpy started(&source, &CMediaType::Started);
    QVERIFY(source.open());
    source.play();
    QTRY_VERIFY_WITH_TIMEOUT(started.count() > 0, 15000);
}

void TestMediaSource::waitingPictureBeforePlay()
{
    CMediaType source(1, 2, path("plain.mp4"), nullptr);
    QImage picture;

    QVERIFY(!source.getImg(picture));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture, CMediaType::waitingImage());
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(source.getDuration(), qint64(0));
    QCOMPARE(source.getImgRect(), QRect());
}

void TestMediaSource::replacePictureWinsOverFrames()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    QImage cover(32, 24, QImage::Format_ARGB32);
    cover.fill(Qt::green);
    QVERIFY(cover.save(path("cover.png")));
    QFile broken(path("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    CMediaType source(1, 2, path("plain.mp4"), nullptr);
    source.repeat(true);
    QSignalSpy positions(&source, &CMediaType::PositionChanged);
    QVERIFY(source.setReplaceImg(path("cover.png")));
    startPlaying(source);
    QTRY_VERIFY_WITH_TIMEOUT(positions.count() > 1, 15000);

    QImage picture;
    QVERIFY(source.getImg(picture));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture, cover.convertToFormat(QImage::Format_RGB888));

    QVERIFY(!source.setReplaceImg(path("missing.png")));
    QVERIFY(source.getImg(picture));
    QCOMPARE(picture.size(), cover.size());

    // A picture that does not load drops the replace picture: frames show again.
    QVERIFY(!source.setReplaceImg(path("broken.png")));
    QTRY_VERIFY_WITH_TIMEOUT(frameShown(source, picture), 15000);
    QCOMPARE(picture.size(), QSize(160, 120));
    QVERIFY(redAt(picture, TopLeft));
}

void TestMediaSource::seekNearCurrentRefusedAndNearEndPulledBack()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    CMediaType source(1, 2, path("plain.mp4"), nullptr);
    source.repeat(true);
    QSignalSpy loaded(&source, &CMediaType::Loaded);
    QSignalSpy rects(&source, &CMediaType::ChangeRect);
    QSignalSpy seeks(&source, &CMediaType::SeekFinished);
    startPlaying(source);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 15000);
    QCOMPARE(rects.count(), 1);
    QCOMPARE(rects.first().first().toRect(), QRect(0, 0, 160, 120));
    const qint64 duration = source.getDuration();
    QVERIFY2(duration > 1500, qPrintable(QString::number(duration)));
    QVERIFY(source.pause(true));

    QVERIFY(!source.setPosition(source.getPosition() + 50));

    MessageCapture log;
    QVERIFY(source.setPosition(duration - 50));
    QCOMPARE(log.count(QStringLiteral("CMediaType: seeking to %1").arg(duration - 110)), 1);
    QTRY_COMPARE_WITH_TIMEOUT(seeks.count(), 1, 15000);
}

void TestMediaSource::rotatedTracksShowUpright_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("corner");

    // Debian's ffmpeg 5.1 writes "rotate=90" as a matrix that turns the
    // picture counter-clockwise to show it, and 270 clockwise.
    QTest::newRow("tagged 90: counter-clockwise") << "r90.mp4" << QSize(120, 160) << int(BottomLeft);
    QTest::newRow("tagged 270: clockwise") << "r270.mp4" << QSize(120, 160) << int(TopRight);
    QTest::newRow("tagged 180: upside down") << "r180.mp4" << QSize(160, 120) << int(BottomRight);
}

void TestMediaSource::rotatedTracksShowUpright()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, corner);

    CMediaType source(1, 2, path(file), nullptr);
    startPlaying(source);
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(frameShown(source, picture) && picture.size() == size && redAt(picture, Corner(corner)),
                             15000);
    QVERIFY(!redAt(picture, TopLeft));
}

void TestMediaSource::pauseSuppressesPositionChanged()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    CMediaType source(1, 2, path("plain.mp4"), nullptr);
    source.repeat(true);
    QSignalSpy positions(&source, &CMediaType::PositionChanged);
    startPlaying(source);
    QTRY_VERIFY_WITH_TIMEOUT(positions.count() > 0, 15000);

    QVERIFY(source.pause(true));
    positions.clear();
    emit source.getPlayer()->positionChanged(500);
    QCOMPARE(positions.count(), 0);

    QVERIFY(!source.pause(false));
    emit source.getPlayer()->positionChanged(600);
    QVERIFY(positions.count() > 0);
    QCOMPARE(positions.last().first().toLongLong(), qint64(600));
}

// The player hands frames over ahead of its clock; once paused, the tick
// keeps the picture where the clock stopped though later frames wait, and
// takes them again once the video plays on.
void TestMediaSource::pausedPictureStaysWhereTheClockStopped()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    CMediaType source(1, 2, path("counting.mp4"), nullptr);
    startPlaying(source);
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(source.takeImg(picture) && picture != CMediaType::waitingImage(), 15000);
    // Paused while frames wait ahead of the clock. The ticks take those up to
    // where it stopped, then show the last of them again. A decoder running
    // late has none ahead (and a paused one decodes no more): play on and
    // pause again until one does.
    QImage held = picture;
    QImage newest;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTRY_VERIFY_WITH_TIMEOUT(source.getImg(newest) && newest != held, 15000);
        QVERIFY(source.pause(true));
        for (int tick = 0; tick < 10; ++tick) {
            QVERIFY(source.takeImg(picture));
            if (picture == held)
                break;
            held = picture;
        }
        QVERIFY(source.getImg(newest));
        if (newest != held)
            break;
        QVERIFY(!source.pause(false));
    }
    QVERIFY(newest != held);
    for (int tick = 0; tick < 3; ++tick) {
        QVERIFY(source.takeImg(picture));
        QCOMPARE(picture, held);
    }

    QVERIFY(!source.pause(false));
    QTRY_VERIFY_WITH_TIMEOUT(source.takeImg(picture) && picture != held, 15000);
}

void TestMediaSource::soundStaysOnItsPicture_data()
{
    addResumeRoads(true);
}

// The canvas tick shows each flash within one frame (30 fps) of the engine's
// audio player sounding its beep, whatever road led to it, the tick running
// as the studio's does beside a loaded machine.
void TestMediaSource::soundStaysOnItsPicture()
{
    QFETCH(ResumeRoad, road);
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    // The tick reports the pictures.
    SyncProbe sync(nullptr);
    SyncAudioFilter heard(&sync);
    auto source = std::make_unique<CMediaType>(1, 2, path("flash.mkv"), nullptr);
    bool lastWhite = false;   // the tick's thread
    CanvasTick tick([&sync, &lastWhite](CMediaType *source, const QImage &picture, bool taken) {
        if (!taken)
            return;
        if (SyncProbe::isFlash(picture) && !lastWhite)
            sync.flashShown(int(std::lround(source->getPlayer()->masterClock()->value())));
        lastWhite = SyncProbe::isFlash(picture);
    });
    // The source the area shows: the tick takes its pictures, its sound is
    // heard as the engine's audio player plays it.
    auto shows = [&](CMediaType *media) {
        tick.show(media);
        if (!media)
            return;
        AudioPlayer *sound = media->getPlayer()->getAudioFilter()->audioPlayer();
        QVERIFY(sound);
        sync.followOutput([sound] { return sound->framesWritten(); }, [sound] { return sound->resetCount(); });
        media->getPlayer()->installFilter(&heard, std::numeric_limits<int>::max());
    };
    auto playTo = [&](qint64 ms) { QTRY_VERIFY_WITH_TIMEOUT(source->getPlayer()->position() >= ms, 20000); };
    shows(source.get());
    source->repeat(road == ResumeRoad::Loop);
    startPlaying(*source);
    qreal fromMs = 0;
    switch (road) {
    case ResumeRoad::Start:
        playTo(3500);
        break;
    case ResumeRoad::StoredPosition:
        seekTo(*source, 2900);
        fromMs = sync.nowMs();
        playTo(5500);
        break;
    case ResumeRoad::SeekForward:
    case ResumeRoad::SeekBack:
        playTo(road == ResumeRoad::SeekForward ? 800 : 3300);
        fromMs = sync.nowMs();
        seekTo(*source, road == ResumeRoad::SeekForward ? 2900 : 700);
        playTo(road == ResumeRoad::SeekForward ? 5500 : 3500);
        break;
    case ResumeRoad::PauseAndPlay:
    case ResumeRoad::SceneSwitch:
        playTo(1300);
        pauseAndPlay(*source, road == ResumeRoad::SceneSwitch, shows);
        fromMs = sync.nowMs();
        playTo(5500);
        break;
    case ResumeRoad::Loop:
        QTRY_VERIFY_WITH_TIMEOUT(sync.offsetsFrom(0).size() >= 7, 30000);
        break;
    case ResumeRoad::TileSwitch:
        playTo(1300);
        tileSwitchAndBack(source, shows);
        if (QTest::currentTestFailed())
            return;
        fromMs = sync.nowMs();
        playTo(source->getPosition() + 2200);
        break;
    }
    source->stop();
    verifyWithinAFrame(sync.offsetsFrom(fromMs));
}

// The sound device stands a while after the sound started (the sound server
// busy as the studio starts, after a resume from a stored place): the sound
// handed over meanwhile is not kept to play late behind it. Once the device
// plays, what its player holds is no more than the player hands over ahead
// of its clock (0.15 s) and a frame.
void TestMediaSource::soundAfterAStalledDeviceIsOnTime()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    CMediaType source(1, 2, path("flash.mkv"), nullptr);
    AudioPlayer *sound = source.getPlayer()->getAudioFilter()->audioPlayer();
    QVERIFY(sound);
    startPlaying(source);
    seekTo(source, 1000);
    const auto queuedSeconds = [sound] { return qreal(sound->framesQueued()) / 48000; };
    sound->hold();
    QTRY_VERIFY_WITH_TIMEOUT(source.getPlayer()->position() >= 2000, 20000);
    sound->release();
    QTRY_VERIFY_WITH_TIMEOUT(source.getPlayer()->position() >= 3000, 20000);
    QVERIFY2(queuedSeconds() <= 0.15 + 1.0 / 30 + 0.02, qPrintable(QString::number(queuedSeconds())));
    source.stop();
}

void TestMediaSource::recordingKeepsSoundOnItsPicture_data()
{
    addResumeRoads(true);
}

// The same roads through the real recorder: the video's pictures reach it as
// the canvas and the scene hand them on, its sound through the engine's
// player; in the file read back, each flash is within one frame of its beep.
void TestMediaSource::recordingKeepsSoundOnItsPicture()
{
    QFETCH(ResumeRoad, road);
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    auto source = std::make_unique<CMediaType>(1, 2, path("flash.mkv"), nullptr);
    source->repeat(road == ResumeRoad::Loop);
    startPlaying(*source);
    PlayerAVRecorder recorder;
    QSignalSpy closed(&recorder, &PlayerAVRecorder::closed);
    const QString file = path(QStringLiteral("recorded.mp4"));
    QCOMPARE(recorder.startAVRecorder(file, {}, {}, QStringLiteral("LumetraCam"), {}, {}, true, false, false,
                                      QStringLiteral("hd720_30")),
             0);
    auto playTo = [&](qint64 ms) { QTRY_VERIFY_WITH_TIMEOUT(source->getPlayer()->position() >= ms, 20000); };
    {
        // The pictures of the source the area shows go to the recorder.
        VideoRecordingFeed feed(*source, recorder);
        auto shows = [&feed](CMediaType *media) { feed.show(media); };
        // Each road leaves two flashes or more to the piece after it.
        switch (road) {
        case ResumeRoad::Start:
            playTo(3500);
            break;
        case ResumeRoad::StoredPosition:
            seekTo(*source, 2500);
            playTo(4700);
            break;
        case ResumeRoad::SeekForward:
            playTo(800);
            seekTo(*source, 2900);
            playTo(5500);
            break;
        case ResumeRoad::SeekBack:
            playTo(3300);
            seekTo(*source, 700);
            playTo(3500);
            break;
        case ResumeRoad::PauseAndPlay:
        case ResumeRoad::SceneSwitch:
            playTo(1300);
            pauseAndPlay(*source, road == ResumeRoad::SceneSwitch, shows);
            playTo(3500);
            break;
        case ResumeRoad::Loop:
            // Two flashes or more before the wrap and after it.
            playTo(4500);
            QTRY_VERIFY_WITH_TIMEOUT(source->getPlayer()->position() < 4500, 20000);
            playTo(2200);
            break;
        case ResumeRoad::TileSwitch:
            playTo(2200);
            tileSwitchAndBack(source, shows);
            if (QTest::currentTestFailed())
                return;
            playTo(source->getPosition() + 2200);
            break;
        }
    }
    recorder.stopAVRecorder();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    source->stop();
    verifyWithinAFrame(RecorderTestKit::flashToBeepMs(file));
}

// The area switches to another video's tile and back, as a presenter clicks
// them: the video closes, the other plays a while, then a new media source of
// the video starts and goes to the place stored at the switch, as the channel
// does once it started. shows is told each source the area shows, and null
// between two.
void TestMediaSource::tileSwitchAndBack(std::unique_ptr<CMediaType> &video,
                                        const std::function<void(CMediaType *)> &shows)
{
    const qint64 stored = video->getPosition();
    shows(nullptr);
    video.reset();
    {
        CMediaType other(1, 2, path("plain.mp4"), nullptr);
        shows(&other);
        startPlaying(other);
        QTRY_VERIFY_WITH_TIMEOUT(other.getPlayer()->position() >= 600, 20000);
        shows(nullptr);
    }
    video = std::make_unique<CMediaType>(1, 2, path("flash.mkv"), nullptr);
    shows(video.get());
    startPlaying(*video);
    seekTo(*video, stored);
}

// The video pauses a while and plays on, as a presenter pauses it; leaving
// the scene meanwhile, the area shows it no more (shows is told null) until
// it plays on.
void TestMediaSource::pauseAndPlay(CMediaType &video, bool leaveScene, const std::function<void(CMediaType *)> &shows)
{
    video.pause(true);
    if (leaveScene)
        shows(nullptr);
    // How long it stands is no measure here: a pause as a presenter makes one.
    QTest::qWait(400);
    shows(&video);
    video.pause(false);
}

void TestMediaSource::seekTo(CMediaType &source, qint64 ms)
{
    QSignalSpy seeks(&source, &CMediaType::SeekFinished);
    QVERIFY(source.setPosition(ms));
    QVERIFY(seeks.wait(20000));
}

void TestMediaSource::noSignalsAfterStop()
{
    if (!m_haveTool)
        QSKIP("no ffmpeg tool to make the media file");
    CMediaType source(1, 2, path("plain.mp4"), nullptr);
    source.repeat(true);
    startPlaying(source);
    QVERIFY(source.stop());
    QVERIFY(!source.isPlaying());

    QSignalSpy positions(&source, &CMediaType::PositionChanged);
    QSignalSpy stopped(&source, &CMediaType::Stopped);
    QSignalSpy loaded(&source, &CMediaType::Loaded);
    QSignalSpy errors(&source, &CMediaType::Error);
    QSignalSpy statuses(&source, &CMediaType::CustomMediaStatusChanged);
    QtAVBackPlayer *player = source.getPlayer();
    emit player->positionChanged(700);
    emit player->stopped();
    emit player->loaded();
    emit player->error(QtAV::AVError(QtAV::AVError::OpenError));
    emit player->mediaStatusChanged(QtAV::EndOfMedia);
    QCoreApplication::processEvents();

    QCOMPARE(positions.count() + stopped.count() + loaded.count() + errors.count() + statuses.count(), 0);
}

void TestMediaSource::corruptFileReportsErrorAndWaits()
{
    QFile corrupt(path("corrupt.mp4"));
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    corrupt.write(QByteArray(4096, '\x5a'));
    corrupt.close();

    CMediaType source(1, 2, corrupt.fileName(), nullptr);
    QSignalSpy errors(&source, &CMediaType::Error);
    QVERIFY(source.open());
    source.play();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, 15000);

    QImage picture;
    QVERIFY(!source.getImg(picture));
    QCOMPARE(picture, CMediaType::waitingImage());
    QCOMPARE(source.getDuration(), qint64(0));
}

OCUVI_TEST_CLASS(TestMediaSource)
#include "tst_mediasource.moc"
