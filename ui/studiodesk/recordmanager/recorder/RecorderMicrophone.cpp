/*
 * Opens the player on the microphone the list has selected, sets its gain, and records why an
 * opening failed so that the next start can try again. The list's open requests go straight to
 * switchDevice(), while a selection change is only announced and is carried out when the owner
 * calls followSelection(). Both paths share the current device id, its volume and the closed flag,
 * which together decide whether a request reopens the device or just changes the volume.
 * reopenIfLost() acts on the error code they leave behind.
 */
#include "RecorderMicrophone.h"

#include "studiodesk/toolbar/microphonePropertyManager.h"

#include "AudioPlayer.h"
#include "SettingsDataManager.h"

#include <QDebug>

namespace {

// The gain and the volume shown while automatic gain is on.
const float kAgcGain = 0.8f;
// 80 on the 0 to 100 scale equals the 0.8 of kAgcGain, so the two values must change together.
const int kAgcShownVolume = 80;

SettingsDataManager *userSettings()
{
    return SettingsDataManager::Instance();
}

} // namespace

RecorderMicrophone::RecorderMicrophone() = default;

RecorderMicrophone::~RecorderMicrophone() = default;

// The list is followed even when no player could be made. The created flag is set in that case
// too, so a later call does not try again unless setCreated(false) comes first.
void RecorderMicrophone::create()
{
    if (m_bAudioCreated)
        return;
    m_pPlayer = CreateAudioPlayer(0, QString(), 1.0, nullptr, 0, false, false);
    if (m_pPlayer) {
        connect(m_pPlayer, &AudioPlayer::micphoneReady, this, [this] {
            m_bMicReady = true;
            microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
            m_strMicDeviceGuid = microphones->getSelectedDeviceGuid();
            m_iSoundVolume = microphones->getOpenVolume(m_strMicDeviceGuid);
            qInfo() << "m_strSoundvalume = " << m_iSoundVolume / 100.0;
            // Turns the 0 to 100 volume into a gain, for example 80 into 0.8. The player is tested
            // because release() may have cleared it before a queued ready signal is handled.
            if (m_pPlayer)
                m_pPlayer->set_mic_volume(m_iSoundVolume / 100.0f);
        });
        connect(m_pPlayer, &AudioPlayer::volumeChanged, this, &RecorderMicrophone::volumeChanged,
                Qt::DirectConnection);
        connect(m_pPlayer, &AudioPlayer::aCaptureExcept, this, [this] {
            qWarning() << "An exception occured,audio Capture Exception";
            emit captureFailed();
        });
    } else {
        qWarning() << "HHHHH--the microphone player could not be made";
    }
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    // Both connections are kept because their sender is the shared microphone list, and release()
    // has to cut exactly these two.
    m_selectionConnection = connect(microphones, &microphonePropertyManager::sig_currentSelectMicrophoneChanged, this,
                                    &RecorderMicrophone::selectionChanged);
    m_openConnection = connect(microphones, &microphonePropertyManager::sig_openSelectedOnRecorder, this,
                               [this](QString device, int volume) { switchDevice(device, volume); });
    m_bAudioCreated = true;
}

// The list is cut off first, also when no player is held, so no open request arrives while the
// player is being freed. Clearing the pointer turns later volume and switch calls into no-ops.
void RecorderMicrophone::release()
{
    QObject::disconnect(m_selectionConnection);
    QObject::disconnect(m_openConnection);
    if (!m_pPlayer) {
        qInfo() << "HHHHH--releaseAudioResource: no audio player is held";
        return;
    }
    QObject::disconnect(m_pPlayer, nullptr, this, nullptr);
    DeleleAudioPlayer(m_pPlayer);
    m_pPlayer = nullptr;
    qInfo() << "HHHHH--releaseAudioResource: the audio player is freed";
}

void RecorderMicrophone::startVolumeNotify()
{
    qInfo() << "MCMCMC---startVolumeNotify";
    if (m_pPlayer)
        m_pPlayer->start_volume_notify();
}

void RecorderMicrophone::stopVolumeNotify()
{
    qInfo() << "MCMCMC---stopVolumeNotify---1";
    if (m_pPlayer)
        m_pPlayer->stop_volume_notify();
}

void RecorderMicrophone::close()
{
    if (m_pPlayer)
        m_pPlayer->close_audio();
}

// True does not mean that a microphone is open: it is also the answer when nothing was lost, when
// the list is empty and when "None" is selected. Without a player, a lost microphone that should
// be reopened gives false.
bool RecorderMicrophone::reopenIfLost()
{
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    if (!wasLost() || microphones->getMicrophoneCount() <= 0)
        return true;
    m_strMicDeviceGuid = microphones->getSelectedDeviceGuid();
    m_iSoundVolume = microphones->getOpenVolume(m_strMicDeviceGuid);
    close();
    if (m_strMicDeviceGuid == m_strNoneDevice) {
        m_bMicClosed = true;
        return true;
    }
    if (m_pPlayer && m_pPlayer->open_audio(m_strMicDeviceGuid, 0, 0) == 0)
        return true;
    qWarning() << ">>>>>>>>>>>>>>>AudioPlayer::open_audio() function return: failed for" << m_strMicDeviceGuid;
    return false;
}

// The player must exist; both callers test it first. OpenFailed makes wasLost() true, which is
// what lets reopenIfLost() act before the next start.
bool RecorderMicrophone::open(const QString &device)
{
    const int ret = m_pPlayer->open_audio(device, 0, 0);
    if (ret == 0)
        return true;
    qWarning() << ">>>>>>>>>>>>>>>AudioPlayer::open_audio() function return" << ret << "for" << device;
    m_iAudioErrorCode = OpenFailed;
    return false;
}

// Needs a player. A negative volume updates noise suppression only and leaves the gain alone. With
// automatic gain on, any positive volume gives 0.8; otherwise 50 gives 0.5. Zero always turns
// automatic gain off and mutes.
void RecorderMicrophone::applyVolume(int volume, bool logAnswers)
{
    m_pPlayer->set_noise_suppression(userSettings()->isUseRnn());
    if (volume < 0)
        return;
    float gain = 0.0f;
    if (volume > 0 && userSettings()->isEnableMicAgc()) {
        m_pPlayer->set_agc(true);
        gain = kAgcGain;
    } else {
        if (m_pPlayer->is_agc_enabled())
            m_pPlayer->set_agc(false);
        gain = volume / 100.0f;
    }
    if (volume == 0)
        stopVolumeNotify();
    const int ret = m_pPlayer->set_mic_volume(gain);
    if (logAnswers)
        qInfo() << ">>>>>>>>>>>>>>>set_mic_volume return " << ret << "volume" << gain;
    if (volume > 0)
        startVolumeNotify();
}

// Handles three cases: "None" closes the microphone, the device already in use only gets the new
// volume, and any other device is closed, opened and then given its volume.
void RecorderMicrophone::switchDevice(const QString &device, int volume)
{
    qInfo() << "MCMCMC----slotMicrophoneDeviceChanged:" << device << "---iSoundVolume:" << volume;
    if (device == m_strNoneDevice) {
        if (m_bMicClosed)
            return;
        stopVolumeNotify();
        if (m_pPlayer)
            m_pPlayer->close_audio();
        else
            qInfo() << ">>>>>>>>>>>>>>>AudioPlayer is nullptr";
        m_bMicClosed = true;
        return;
    }
    if (!m_pPlayer)
        return;
    // The closed flag counts as well as the id, because "None" leaves the id in place: choosing
    // the same device again afterwards must open it, not just set its volume.
    if (!m_bMicClosed && device == m_strMicDeviceGuid) {
        m_iSoundVolume = volume;
        applyVolume(volume, true);
        return;
    }
    m_strMicDeviceGuid = device;
    m_iSoundVolume = volume;
    if (!m_bMicClosed)
        m_pPlayer->close_audio();
    if (!open(device))
        return;
    // Raises a negative volume to 0, so a newly opened device is muted instead of keeping whatever
    // gain the player had.
    applyVolume(m_iSoundVolume < 1 ? 0 : m_iSoundVolume, false);
    m_bMicClosed = false;
}

// Reads the selection afresh and applies it in full, closing the device before reopening it even
// when the id is unchanged. selectionApplied is emitted on every path, including an empty list.
void RecorderMicrophone::followSelection()
{
    qInfo() << "HHHHH--recordVideoManager::slotAudioResource call start.";
    microphonePropertyManager *microphones = microphonePropertyManager::getInstance();
    const int count = microphones->getMicrophoneCount();
    qInfo() << "MMMMM---slotAudioResource:" << count;
    if (count == 0) {
        close();
        m_bMicClosed = true;
        // Makes wasLost() true, so reopenIfLost() opens a microphone at a later start once the
        // list has one again.
        m_iAudioErrorCode = NoDevice;
    } else {
        const QString device = microphones->getSelectedDeviceGuid();
        m_strMicDeviceGuid = device;
        m_iSoundVolume = microphones->getOpenVolume(device);
        bool muted = microphones->getMuteState(device);
        if (device == m_strNoneDevice) {
            switchDevice(device, m_iSoundVolume);
            // switchDevice() returns at once when the flag already says closed, so the player is
            // closed here in any case.
            close();
            m_bMicClosed = true;
        } else {
            close();
            if (m_pPlayer && userSettings()->isEnableMicAgc()) {
                m_pPlayer->set_agc(true);
                // Mute is dropped because a volume of 0 would make applyVolume() switch automatic
                // gain off again.
                muted = false;
                m_iSoundVolume = kAgcShownVolume;
            }
            if (m_pPlayer) {
                m_pPlayer->set_noise_suppression(userSettings()->isUseRnn());
                open(device);
            }
            m_bMicClosed = false;
            // The id was stored and the flag cleared above, so this takes the branch for the
            // device in use: it sets the volume without opening the device a second time.
            switchDevice(device, muted ? 0 : m_iSoundVolume);
        }
    }
    emit selectionApplied();
    qInfo() << "HHHHH--recordVideoManager::slotAudioResource call end.";
}
