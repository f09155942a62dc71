#pragma once

#include "studiodesk/mic_state.h"
#include "studiodesk/toolbar/MicrophoneInfo.h"

#include <QObject>
#include <QString>

#include <vector>

struct _VyoAudioInDevInfo;

// The studio's keeper of microphone settings: the microphones the presenter
// has used, each with a volume and a mute flag, and the selected one (or
// "None"). The list is kept per user in "restoreMicrophoneInfo.ini" and merged
// with the present devices whenever the set of audio inputs changes. Every
// member runs on the main thread.
class microphonePropertyManager : public QObject
{
    Q_OBJECT

public:
    static microphonePropertyManager *getInstance();

    int getMicrophoneCount() const;
    std::vector<MicrophoneInfo> getMicrophoneList() const;
    QString getSelectedDeviceGuid() const;
    mic_state getMicState() const;
    // True for an identifier no entry has.
    bool getMuteState(const QString &guid) const;
    // 0 for an identifier no entry has.
    int getVolume(const QString &guid) const;
    // The volume to open a device with: 0 when muted, 100 when unknown.
    int getOpenVolume(const QString &guid) const;
    bool setMuteState(const QString &guid, bool mute);
    bool setVolume(const QString &guid, int volume);
    int getVolumeBeforeMute() const;
    void setVolumeBeforeMute(int volume);
    void setMicrophoneList(const std::vector<MicrophoneInfo> &list);
    // The voice panel's choice.
    void setSelectedDeviceGuid(QString &guid);
    // Refreshes the list from the present devices before a voice panel fills
    // its own; emits nothing.
    void compareRealAndRecordMircophone();
    bool loadMicrophoneConfig();
    // Replaces the file only once it is completely written; false when it
    // could not be.
    bool saveMicrophoneConfig();
    // Reads the signed-in user's file again and starts over as at start-up
    // (after the user changed).
    void reloadMicrophoneConfig();
    void reportControlPanelEvent();

signals:
    void sig_updateMicrophoneListContent();
    void sig_currentSelectMicrophoneChanged(QString selGuid);
    // The recorder opens this device at this volume (the recorder follows it).
    void sig_openSelectedOnRecorder(QString device, int volume);

public slots:
    void slot_AudioInputChangedFunc();
    void slot_notifyWidVoiceBtnState(mic_state state);

private:
    microphonePropertyManager();
    Q_DISABLE_COPY(microphonePropertyManager)

    std::vector<MicrophoneInfo>::iterator find(const QString &guid);
    std::vector<MicrophoneInfo>::const_iterator find(const QString &guid) const;
    bool has(const QString &guid) const;
    void rebuildFrom(const std::vector<_VyoAudioInDevInfo> &devices);
    void mergeWith(const std::vector<_VyoAudioInDevInfo> &devices);
    QString firstOrNone() const;
    // The volume to open a switched-on device with; a stored 0 becomes 100.
    int volumeForSwitchOn(MicrophoneInfo &entry) const;

    bool m_bConfigLoaded = true;
    std::vector<MicrophoneInfo> m_vecMicrophoneList;
    bool m_bNoDeviceSeenYet = true;
    int m_iEmptyEnumCount = 0;
    bool m_bKeepListWhileEmpty = false;
    QString m_strSavePath;
    QString m_strConfigFile;
    QString m_strSelectedDeviceGuid;
    const QString m_strNoneGuid = QStringLiteral("None");
    bool m_bFirstDeviceCheck = true;
    int m_iVolumeBeforeMute = 0;
    QString m_strSelectedDeviceGuidBeforeNone;
};
