#include "RecordStartSound.h"

#include "capture/CMediaType.h"

#include <QDebug>
#include <QFileInfo>

#include <utility>

namespace {

const int kPlateFallbackMs = 500;
// A share of the screen shows the scene area one or two of its frames late,
// and the engine merges it a tick later still.
const int kCountdownSettleMs = 150;

} // namespace

RecordStartSound::RecordStartSound(const QString &path, QObject *parent)
    : QObject(parent)
    , m_strPlatePath(path)
{
    m_countdownSettle.setSingleShot(true);
    m_countdownSettle.setInterval(kCountdownSettleMs);
    connect(&m_countdownSettle, &QTimer::timeout, this, &RecordStartSound::onCountdownSettled);
    m_plateFallback.setSingleShot(true);
    m_plateFallback.setInterval(kPlateFallbackMs);
    connect(&m_plateFallback, &QTimer::timeout, this, &RecordStartSound::onPlateFallback);
}

RecordStartSound::~RecordStartSound()
{
    if (!m_pPlateAudio)
        return;
    // Closing stops the sound: that stop is no cue for a session going away.
    disconnect(m_pPlateAudio, nullptr, this, nullptr);
    m_pPlateAudio->close();
    m_pPlateAudio->deleteLater();
}

void RecordStartSound::countdownShown()
{
    m_bCountingDown = true;
    m_bStartAfterCountdown = false;
}

void RecordStartSound::countdownEnded()
{
    m_countdownSettle.start();
}

void RecordStartSound::createPlayer()
{
    if (m_pPlateAudio || !QFileInfo::exists(m_strPlatePath))
        return;
    m_pPlateAudio = new CMediaType(-1, -1, m_strPlatePath, this);
    connect(m_pPlateAudio, &CMediaType::DurationChanged, this,
            [](qint64 duration) { qInfo() << "RRRRR--m_pRecordPlate--duration:" << duration; });
    connect(m_pPlateAudio, &CMediaType::Started, this, [] { qInfo() << "RRRRR--m_pRecordPlate--Started"; });
    connect(m_pPlateAudio, &CMediaType::Error, this, [](const QtAV::AVError &error) {
        qWarning() << "RRRRR--m_pRecordPlate--Error--" << error.string();
    });
    m_pPlateAudio->setVolume(0.5);
    m_pPlateAudio->open();
    m_bPlateReady = true;
}

void RecordStartSound::play(bool play)
{
    createPlayer();
    if (!play || !m_bWaitPlateToStart)
        return;
    const qint64 token = m_plateStartToken.issue();
    if (!m_bPlateReady || !m_pPlateAudio) {
        qInfo() << "RRRRR---plate vioce mp3 not exist";
        m_bRealStartedRecord = false;
        startForToken(token);
        return;
    }
    if (m_connPlateAudio)
        disconnect(m_connPlateAudio);
    m_connPlateAudio = connect(m_pPlateAudio, &CMediaType::Stopped, this, [this, token] { startForToken(token); });
    m_bRealStartedRecord = false;
    m_nPlateStartClock = clock();
    m_pPlateAudio->play();
    // Issuing this ticket made every older one stale: the timer serves the newest.
    m_plateFallbackToken = token;
    m_plateFallback.start();
}

void RecordStartSound::onPlateFallback()
{
    if (!m_bRealStartedRecord)
        startForToken(m_plateFallbackToken);
}

void RecordStartSound::startForToken(qint64 token)
{
    if (!m_bWaitPlateToStart || !m_plateStartToken.consume(token))
        return;
    if (m_bCountingDown) {
        m_bStartAfterCountdown = true;
        return;
    }
    m_bWaitPlateToStart = false;
    emit startDue();
}

// The countdown's last picture has left the scene area, and what shows the
// screen (a share of it) has had time to take a picture without it.
void RecordStartSound::onCountdownSettled()
{
    m_bCountingDown = false;
    if (!std::exchange(m_bStartAfterCountdown, false) || !m_bWaitPlateToStart)
        return;
    m_bWaitPlateToStart = false;
    emit startDue();
}

void RecordStartSound::cancel()
{
    m_bWaitPlateToStart = false;
    m_bCountingDown = false;
    m_bStartAfterCountdown = false;
    m_countdownSettle.stop();
    m_bRealStartedRecord = true;
    m_plateStartToken.invalidate();
    if (m_connPlateAudio)
        disconnect(m_connPlateAudio);
    m_connPlateAudio = QMetaObject::Connection();
    if (!m_pPlateAudio)
        return;
    m_pPlateAudio->deleteLater();
    m_pPlateAudio = nullptr;
}
