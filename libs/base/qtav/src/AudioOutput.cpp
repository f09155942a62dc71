#include <QtAV/AudioFrame.h>
#include <QtAV/AudioOutput.h>

#include <QAudioDeviceInfo>
#include <QAudioOutput>
#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace QtAV {

namespace {

const QString kQtBackend = QStringLiteral("QAudioOutput");
const QString kNullBackend = QStringLiteral("null");
constexpr int kMaxPendingMs = 1000;
constexpr int kFeedIntervalMs = 20;

QAudioFormat deviceFormat(const AudioFormat &format)
{
    QAudioFormat out;
    out.setSampleRate(format.sampleRate());
    out.setChannelCount(format.channels());
    out.setSampleSize(16);
    out.setSampleType(QAudioFormat::SignedInt);
    out.setByteOrder(QAudioFormat::LittleEndian);
    out.setCodec(QStringLiteral("audio/pcm"));
    return out;
}

} // namespace

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
    , m_backends(backendsAvailable())
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kFeedIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &AudioOutput::feed);
}

AudioOutput::~AudioOutput()
{
    closeDevice();
}

void AudioOutput::setVolume(qreal volume)
{
    volume = qBound<qreal>(0, volume, 1);
    {
        QMutexLocker lock(&m_mutex);
        if (qFuzzyCompare(volume + 1, m_volume + 1))
            return;
        m_volume = volume;
    }
    if (m_output)
        m_output->setVolume(m_mute ? 0 : volume);
    emit volumeChanged(volume);
}

qreal AudioOutput::volume() const
{
    QMutexLocker lock(&m_mutex);
    return m_volume;
}

void AudioOutput::setMute(bool mute)
{
    {
        QMutexLocker lock(&m_mutex);
        if (mute == m_mute)
            return;
        m_mute = mute;
        if (mute)
            m_pending.clear();
    }
    if (m_output)
        m_output->setVolume(mute ? 0 : m_volume);
    emit muteChanged(mute);
}

bool AudioOutput::isMute() const
{
    QMutexLocker lock(&m_mutex);
    return m_mute;
}

QStringList AudioOutput::backendsAvailable()
{
    return {kQtBackend, kNullBackend};
}

void AudioOutput::setBackends(const QStringList &backends)
{
    QMutexLocker lock(&m_mutex);
    m_backends = backends;
}

QStringList AudioOutput::backends() const
{
    QMutexLocker lock(&m_mutex);
    return m_backends;
}

void AudioOutput::write(const AudioFrame &frame)
{
    if (!frame.isValid())
        return;
    AudioFormat target;
    target.setSampleFormat(AudioFormat::SampleFormat_Signed16);
    target.setChannels(qMin(frame.format().channels(), 2));
    target.setSampleRate(frame.format().sampleRate());
    const QByteArray bytes = frame.to(target).data();
    if (bytes.isEmpty())
        return;
    const QAudioFormat format = deviceFormat(target);
    QMutexLocker lock(&m_mutex);
    if (m_mute || !m_backends.contains(kQtBackend))
        return;
    if (format != m_pendingFormat) {
        m_pending.clear();
        m_pendingFormat = format;
    }
    m_pending.append(bytes);
    // A device that stalls must not make the queue grow without end.
    const int maxBytes = format.bytesForDuration(kMaxPendingMs * 1000);
    if (m_pending.size() > maxBytes)
        m_pending.remove(0, m_pending.size() - maxBytes);
    if (m_feedQueued)
        return;
    m_feedQueued = true;
    QMetaObject::invokeMethod(this, &AudioOutput::feed, Qt::QueuedConnection);
}

void AudioOutput::clear()
{
    QMutexLocker lock(&m_mutex);
    m_pending.clear();
}

bool AudioOutput::isOpen() const
{
    return m_device != nullptr;
}

void AudioOutput::feed()
{
    QByteArray chunk;
    QAudioFormat format;
    {
        QMutexLocker lock(&m_mutex);
        m_feedQueued = false;
        format = m_pendingFormat;
        if (format != m_format || !m_device) {
            lock.unlock();
            openDevice(format);
            lock.relock();
        }
        if (!m_device) {
            m_pending.clear();
            return;
        }
        const int free = m_output->bytesFree();
        chunk = m_pending.left(free - free % qMax(1, format.bytesPerFrame()));
        m_pending.remove(0, chunk.size());
        if (!m_pending.isEmpty())
            m_timer->start();
    }
    if (!chunk.isEmpty())
        m_device->write(chunk);
}

void AudioOutput::openDevice(const QAudioFormat &format)
{
    if (format == m_format && (m_device || m_noDevice))
        return;
    closeDevice();
    m_format = format;
    m_noDevice = false;
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull() || !device.isFormatSupported(format)) {
        qInfo() << "AudioOutput: no audio device for" << format.sampleRate() << "Hz" << format.channelCount()
                << "channels, the sound is dropped";
        m_noDevice = true;
        return;
    }
    m_output = new QAudioOutput(device, format, this);
    m_output->setBufferSize(format.bytesForDuration(300 * 1000));
    m_output->setVolume(isMute() ? 0 : volume());
    m_device = m_output->start();
    if (!m_device || m_output->error() != QAudio::NoError) {
        qInfo() << "AudioOutput: cannot start the audio device, the sound is dropped, error" << m_output->error();
        closeDevice();
        m_noDevice = true;
    }
}

void AudioOutput::closeDevice()
{
    if (!m_output)
        return;
    m_output->stop();
    delete m_output;
    m_output = nullptr;
    m_device = nullptr;
}

} // namespace QtAV
