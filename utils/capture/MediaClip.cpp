#include "MediaClip.h"

#include "QtAVBackPlayer.h"

#include <QtAV/QtAVTypes.h>

#include <QDebug>
#include <QTimer>
#include <QUuid>

namespace {

constexpr int kFrameIntervalMs = 30;
constexpr int kSeekWatchdogMs = 200;
// Moves closer than this to the current position do not seek.
constexpr qint64 kDeadBandMs = 110;
// The last stretch before the stop in which the next clip is prepared.
constexpr qint64 kPrepareNextMs = 1000;

// Whether the user wants clips to play; shared by every clip, main thread only.
bool &userPlayingFlag()
{
    static bool playing = false;
    return playing;
}

} // namespace

MediaClip::MediaClip(const QString &file, const QString &id, qint64 start, qint64 stop, QObject *parent,
                     bool needPause, qint64 initPos)
    : CMediaType(-1, -1, file, parent)
    , m_pClipPlayer(getPlayer())
    , m_strClipFile(file)
    , m_strId(id)
    , m_bNeedPause(needPause)
    , m_llRelocatePos(initPos)
{
    qInfo() << "new clip by operations, start is : " << start << ", stop is : " << stop << ", id is : " << id;
    if (!prepare())
        return;
    synTimeRange(start, stop, -1);
    loadFile();
}

MediaClip::MediaClip(const QString &file, QObject *parent)
    : CMediaType(-1, -1, file, parent)
    , m_pClipPlayer(getPlayer())
    , m_strClipFile(file)
    , m_strId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_bNewClip(true)
{
    qInfo() << "LLLLL===newly add clip : " << m_strId;
    if (prepare())
        loadFile();
}

MediaClip::~MediaClip()
{
    if (m_pFrameTimer->isActive())
        m_pFrameTimer->stop();
    disconnect();
}

// The timers and connections of both constructors; false without a player.
// The player keeps its last picture at the stop and seeks to the frame.
bool MediaClip::prepare()
{
    createTimers();
    buildConnectors();
    if (!m_pClipPlayer)
        return false;
    m_pClipPlayer->setMediaEndAction(QtAV::MediaEndAction_KeepDisplay);
    m_pClipPlayer->setSeekType(QtAV::AccurateSeek);
    return true;
}

void MediaClip::createTimers()
{
    m_pFrameTimer = new QTimer(this);
    m_pSeekTimer = new QTimer(this);
    connect(m_pFrameTimer, &QTimer::timeout, this, &MediaClip::slotGetFrame);
    connect(m_pSeekTimer, &QTimer::timeout, this, &MediaClip::slotAbortSeek);
}

void MediaClip::buildConnectors()
{
    connect(this, &CMediaType::CustomMediaStatusChanged, this, &MediaClip::onCustomMediaStatusChanged);
    connect(this, &CMediaType::PositionChanged, this, &MediaClip::onPositionChanged);
    connect(this, &CMediaType::Stopped, this, &MediaClip::onStopped);
    connect(this, &CMediaType::Paused, this, &MediaClip::onPaused);
    connect(this, &CMediaType::ImageExtract, this, &MediaClip::onImageExtract);
    connect(this, &CMediaType::SeekFinished, this, &MediaClip::onSeekFinished);
}

void MediaClip::loadFile()
{
    if (!m_pClipPlayer->load())
        qWarning() << "MediaClip: the clip file does not load, id" << m_strId;
}

bool MediaClip::getUserPlayingState()
{
    return userPlayingFlag();
}

void MediaClip::updateUserPlayingState(bool playing)
{
    userPlayingFlag() = playing;
}

void MediaClip::playClip()
{
    qInfo() << "LLLLL===play clip";
    if (!m_pClipPlayer) {
        qInfo() << "player is null";
        return;
    }
    if (getUserPlayingState() && !m_pFrameTimer->isActive())
        m_pFrameTimer->start(kFrameIntervalMs);
    if (m_pClipPlayer->isPlaying())
        m_pClipPlayer->pause(false);
    else
        m_pClipPlayer->play();
}

void MediaClip::pauseClip()
{
    if (!getUserPlayingState() && m_pFrameTimer->isActive())
        m_pFrameTimer->stop();
    qInfo() << "LLLL===pause clip, has paused : " << pause(true);
}

void MediaClip::playPause()
{
    if (!m_pClipPlayer || !m_bInitOver) {
        qInfo() << "player is null";
        return;
    }
    if (!getUserPlayingState()) {
        pauseClip();
        return;
    }
    if (m_bStayStopped) {
        m_bStayStopped = false;
        emit signalClipPlayOver(m_strId);
        return;
    }
    playClip();
}

void MediaClip::reInit()
{
    qInfo() << "LLLLL====reinit";
    m_bReInit = true;
    loadFile();
}

void MediaClip::requestStill(qint64 pos)
{
    getImageByPosition(pos);
}

void MediaClip::reLocatePosition(qint64 pos, bool bPlay)
{
    if (!m_pClipPlayer) {
        qInfo() << "player is null";
        return;
    }
    if (!m_pClipPlayer->isPlaying()) {
        qInfo() << "player is not playing, can not seek frame";
        return;
    }
    if (m_bSeeking) {
        requestStill(pos);
        qInfo() << "LLLLL===can not seek because is seeking";
        return;
    }
    qInfo() << "AAAAA--MediaClip::reLocatePosition:" << pos << "----bPlay:" << bPlay << ", id is: " << m_strId;
    const qint64 stopPosition = m_pClipPlayer->stopPosition();
    qInfo() << "LLLLL==when reloate position, the stop position is :" << stopPosition
            << ", user stop position is : " << m_llStop;
    pause(true);
    const qint64 cur = m_pClipPlayer->position();
    if (!getUserPlayingState() && pos == stopPosition) {
        pos = stopPosition - kDeadBandMs;
    } else if (m_bStayStopped || stopPosition < cur) {
        qInfo() << "LLLLL==will reinit by relocate : " << m_strId << ", curPos is : " << cur
                << ", m_bStayStopped : " << m_bStayStopped;
        m_llRelocatePos = pos;
        reInit();
        return;
    }
    if (pos <= cur - kDeadBandMs || pos >= cur + kDeadBandMs) {
        requestStill(pos);
        if (setPosition(pos)) {
            m_llSeekTarget = pos;
            m_bSeeking = true;
            if (!m_pSeekTimer->isActive()) {
                qInfo() << "LLLLL===start wait seek timer";
                m_pSeekTimer->start(kSeekWatchdogMs);
            }
        } else {
            m_bSeeking = false;
            if (getUserPlayingState())
                playClip();
        }
        return;
    }
    if (getUserPlayingState()) {
        requestStill(pos);
        playClip();
    } else if (m_bReInit) {
        qInfo() << "LLLLL==relocate after reinit :" << pos;
        requestStill(pos);
        m_bReInit = false;
    } else if (!m_bInitOver) {
        requestStill(pos);
        m_bInitOver = true;
    }
}

void MediaClip::synTimeRange(qint64 start, qint64 stop, qint64 pos)
{
    if (!m_pClipPlayer)
        return;
    m_llStart = start;
    m_llStop = stop;
    if (pos != -1) {
        if (pos >= stop)
            m_llRelocatePos = stop;
        else if (pos <= start)
            reLocatePosition(start, false);
    }
    m_pClipPlayer->setTimeRange(start, stop);
}

void MediaClip::adjustStart(qint64 start, bool relocate)
{
    if (!m_pClipPlayer)
        return;
    m_pClipPlayer->setTimeRange(start, m_pClipPlayer->stopPosition());
    m_llStart = start;
    if (relocate)
        reLocatePosition(start, false);
}

void MediaClip::adjustStop(qint64 stop, bool relocate)
{
    if (!m_pClipPlayer)
        return;
    m_pClipPlayer->setTimeRange(m_pClipPlayer->startPosition(), stop);
    m_llStop = stop;
    if (!relocate)
        return;
    qInfo() << "LLLLL====adjust stop position : " << stop;
    m_llRelocatePos = stop;
}

void MediaClip::adjustClipInfo(const QString &id, qint64 start)
{
    qInfo() << "LLLLL===adjust clip info : " << id << ", current id is : " << m_strId;
    m_strId = id;
    adjustStart(start, false);
}

void MediaClip::onCustomMediaStatusChanged()
{
    if (!m_pClipPlayer)
        return;
    const int status = m_pClipPlayer->mediaStatus();
    if (m_bNewClip && !m_bInitOver)
        onNewClipStatus(status);
    else if (m_bReInit)
        onReloadStatus(status);
    else if (!m_bInitOver)
        onFirstLoadStatus(status);
}

void MediaClip::onNewClipStatus(int status)
{
    if (status == QtAV::LoadedMedia) {
        synTimeRange(0, m_pClipPlayer->duration(), -1);
        open();
        playClip();
    } else if (status == QtAV::BufferedMedia) {
        pauseClip();
        m_bInitOver = true;
        m_llStop = m_pClipPlayer->duration();
        emit signalAddClip(m_strId, m_strClipFile, m_llStop);
        m_bNewClip = false;
    }
}

void MediaClip::onReloadStatus(int status)
{
    if (status == QtAV::LoadedMedia) {
        if (m_llStop > 0 && m_llStart >= 0 && m_llStart < m_llStop) {
            qInfo() << "LLLLL===reinit, start is : " << m_llStart << ", stop is : " << m_llStop;
            synTimeRange(m_llStart, m_llStop, -1);
        }
        playClip();
    } else if (status == QtAV::BufferedMedia) {
        pauseClip();
        if (m_bStayStopped) {
            m_bStayStopped = false;
            reLocatePosition(m_llRelocatePos, false);
            m_llRelocatePos = -1;
        } else {
            emit signalReInitOver(m_strId);
        }
        m_bReInit = false;
    }
}

void MediaClip::onFirstLoadStatus(int status)
{
    if (status == QtAV::LoadedMedia) {
        open();
        playClip();
    } else if (status == QtAV::BufferedMedia) {
        if (!getUserPlayingState())
            pauseClip();
        emit signalInitOver(m_strId);
        m_bInitOver = true;
    }
}

void MediaClip::onSeekFinished(qint64 pos)
{
    qInfo() << "AAAAA--MediaClip::onSeekFinished:" << pos;
    if (m_pSeekTimer->isActive())
        m_pSeekTimer->stop();
    if (m_bSeeking) {
        if (getUserPlayingState())
            playClip();
        else
            emitFrameIfNew();
    }
    m_llSeekTarget = -1;
    m_bSeeking = false;
}

void MediaClip::slotAbortSeek()
{
    m_pSeekTimer->stop();
    if (!m_bSeeking)
        return;
    qInfo() << "LLLLL===abort seek";
    if (m_llSeekTarget >= 0) {
        requestStill(m_llSeekTarget);
        m_llSeekTarget = -1;
    }
    m_bSeeking = false;
    if (getUserPlayingState())
        playClip();
}

void MediaClip::emitFrameIfNew()
{
    QImage picture;
    if (!getImg(picture) || picture.width() <= 0 || picture.cacheKey() == m_lastFrameKey)
        return;
    m_lastFrameKey = picture.cacheKey();
    emit signalFrameReady(m_strId, picture);
}

void MediaClip::slotGetFrame()
{
    if (!m_pClipPlayer)
        return;
    emitFrameIfNew();
}

void MediaClip::onImageExtract(const QImage &image)
{
    if (!m_pClipPlayer || image.width() == 0)
        return;
    emit signalFrameReady(m_strId, image);
}

void MediaClip::onPaused(bool bPaused)
{
    qInfo() << "LLLLL===paused : " << bPaused << ", position is : " << m_pClipPlayer->position()
            << ", id is : " << m_strId;
    if (m_pFrameTimer->isActive())
        m_pFrameTimer->stop();
    if (!bPaused)
        m_pFrameTimer->start(kFrameIntervalMs);
    if (getUserPlayingState() == !bPaused)
        emit signalToPause(bPaused);
}

void MediaClip::onPositionChanged(qint64 pos)
{
    if (m_bSeeking || !m_bInitOver || !m_pClipPlayer || !m_pFrameTimer->isActive())
        return;
    emit signalPositionChanged(m_strId, pos);
    const qint64 left = m_llStop - pos;
    if (left > 0 && left < kPrepareNextMs)
        emit signalPrepareNextClip();
}

void MediaClip::onStopped()
{
    if (getUserPlayingState() || m_bStayStopped) {
        qInfo() << "LLLL====clip play over : " << m_strId;
        emit signalPositionChanged(m_strId, m_pClipPlayer->stopPosition());
        emit signalClipPlayOver(m_strId);
        return;
    }
    m_bStayStopped = true;
    qInfo() << "LLLL====clip play over by stay stopped :" << m_strId;
    if (m_llRelocatePos >= 0)
        reInit();
}
