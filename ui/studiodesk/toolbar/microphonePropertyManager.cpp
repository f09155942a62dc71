/*
 * Keeps a list of microphones and the identifier of the selected one in memory, filled first from
 * the user's JSON file and then matched against the audio inputs present. Device changes come in
 * through slot_AudioInputChangedFunc and the voice button through slot_notifyWidVoiceBtnState;
 * both work on the same list and selection and emit signals for others to follow. Setters do not
 * touch the file, so changes last only once saveMicrophoneConfig is called. The selection may be
 * "None" or an identifier that no entry has, and the lookups answer the latter with defaults.
 */
#include "microphonePropertyManager.h"

#include "studiodesk/BridgeConnector.h"

#include "capture/CSaTrack.h"
#include "CoreEngine.h"
#include "SettingsDataManager.h"
#include "platform/UserFolders.h"
#include "platform/UserJsonFile.h"
#include "VyoAudioInDevInfo.h"
#include "VyoExternalMediaManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The studio's own virtual audio input never enters the list.
const QString kVirtualInputName = QStringLiteral("Vyo Audio Device");
// The spelling of these keys is the file format: with a changed key, the values in files already
// written would be ignored on load.
const QString kConfigKey = QStringLiteral("mircophoneConfig");
const QString kAttributesKey = QStringLiteral("mircophoneAttributes");
const QString kSelectedKey = QStringLiteral("selectedDeviceGuid");
const QString kSelectedBeforeNoneKey = QStringLiteral("selectedDeviceGuidBeforeNone");
const QString kVolumeBeforeMuteKey = QStringLiteral("VolumeBeforeMute");
const QString kNameKey = QStringLiteral("deviceName");
const QString kGuidKey = QStringLiteral("deviceGuid");
const QString kVolumeKey = QStringLiteral("volume");
const QString kMuteKey = QStringLiteral("mutestate");
// Nobody has this many microphones; a longer stored list is cut.
const int kMaxStoredEntries = 256;
// Opening volume on the first device check while automatic gain is on; the entry's own volume is
// left alone.
const int kAgcOpenVolume = 80;

std::vector<_VyoAudioInDevInfo> presentInputs()
{
    std::vector<_VyoAudioInDevInfo> inputs;
    VyoExternalMediaManager::instance()->listAudioInDevices(inputs);
    return inputs;
}

// One stored entry: each field only when present with its own type.
MicrophoneInfo entryFrom(const QJsonObject &object)
{
    MicrophoneInfo entry;
    if (object.value(kNameKey).isString())
        entry.deviceName = object.value(kNameKey).toString();
    if (object.value(kGuidKey).isString())
        entry.deviceGuid = object.value(kGuidKey).toString();
    // A stored 140 becomes 100 and -5 becomes 0. A fraction such as 50.5 becomes 0, since toInt
    // falls back to 0 for a number that is not whole.
    if (object.value(kVolumeKey).isDouble())
        entry.volume = qBound(0, object.value(kVolumeKey).toInt(), 100);
    if (object.value(kMuteKey).isBool())
        entry.mutestate = object.value(kMuteKey).toBool();
    return entry;
}

// A new entry of a present device: its name and identifier, the defaults.
MicrophoneInfo entryOf(const _VyoAudioInDevInfo &device)
{
    MicrophoneInfo entry;
    entry.deviceName = device.name;
    entry.deviceGuid = device.id;
    return entry;
}

QJsonObject entryObject(const MicrophoneInfo &entry)
{
    return {{kNameKey, entry.deviceName},
            {kGuidKey, entry.deviceGuid},
            {kVolumeKey, entry.volume},
            {kMuteKey, entry.mutestate}};
}

} // namespace

// Created on the first call, which also reads the file and makes the connections. The object is
// never deleted, so no destructor saves anything at exit.
microphonePropertyManager *microphonePropertyManager::getInstance()
{
    static microphonePropertyManager *const manager = new microphonePropertyManager;
    return manager;
}

microphonePropertyManager::microphonePropertyManager()
{
    qInfo() << "MMMMM--microphonePropertyManager";
    // False makes the next device pass build the list afresh instead of merging into it.
    m_bConfigLoaded = loadMicrophoneConfig();
    connect(VyoExternalMediaManager::instance(), &VyoExternalMediaManager::AudioInputChangedSig, this,
            &microphonePropertyManager::slot_AudioInputChangedFunc);
    // This connection is matched by its text at run time: renaming the signal, the slot or the
    // argument type still compiles, but the connection then fails with only a warning.
    connect(BridgeConnector::getInstance(), SIGNAL(signalNotifyWidVoiceBtnState(mic_state)), this,
            SLOT(slot_notifyWidVoiceBtnState(mic_state)));
}

int microphonePropertyManager::getMicrophoneCount() const
{
    return int(m_vecMicrophoneList.size());
}

std::vector<MicrophoneInfo> microphonePropertyManager::getMicrophoneList() const
{
    return m_vecMicrophoneList;
}

QString microphonePropertyManager::getSelectedDeviceGuid() const
{
    return m_strSelectedDeviceGuid;
}

// Gives end() when no entry matches. The iterator is good only until the list is next changed, so
// look up again after a rebuild or merge.
std::vector<MicrophoneInfo>::iterator microphonePropertyManager::find(const QString &guid)
{
    return std::find_if(m_vecMicrophoneList.begin(), m_vecMicrophoneList.end(),
                        [&guid](const MicrophoneInfo &entry) { return entry.deviceGuid == guid; });
}

std::vector<MicrophoneInfo>::const_iterator microphonePropertyManager::find(const QString &guid) const
{
    return std::find_if(m_vecMicrophoneList.cbegin(), m_vecMicrophoneList.cend(),
                        [&guid](const MicrophoneInfo &entry) { return entry.deviceGuid == guid; });
}

bool microphonePropertyManager::has(const QString &guid) const
{
    return find(guid) != m_vecMicrophoneList.cend();
}

// "None" is tested first because it is not an entry. An identifier without an entry reads as
// mic_normal here, although getMuteState answers true for the same one.
mic_state microphonePropertyManager::getMicState() const
{
    if (m_strSelectedDeviceGuid == m_strNoneGuid)
        return mic_none;
    const auto entry = find(m_strSelectedDeviceGuid);
    return entry != m_vecMicrophoneList.cend() && entry->mutestate ? mic_muted : mic_normal;
}

bool microphonePropertyManager::getMuteState(const QString &guid) const
{
    const auto entry = find(guid);
    return entry == m_vecMicrophoneList.cend() || entry->mutestate;
}

int microphonePropertyManager::getVolume(const QString &guid) const
{
    const auto entry = find(guid);
    return entry == m_vecMicrophoneList.cend() ? 0 : entry->volume;
}

int microphonePropertyManager::getOpenVolume(const QString &guid) const
{
    const auto entry = find(guid);
    if (entry == m_vecMicrophoneList.cend())
        return 100;
    return entry->mutestate ? 0 : entry->volume;
}

bool microphonePropertyManager::setMuteState(const QString &guid, bool mute)
{
    const auto entry = find(guid);
    if (entry == m_vecMicrophoneList.end())
        return false;
    entry->mutestate = mute;
    return true;
}

// The value is stored as given; the bound of 0 to 100 is applied only when the file is read, so
// callers pass a value within it. No signal is emitted, and false means that no entry has this
// identifier.
bool microphonePropertyManager::setVolume(const QString &guid, int volume)
{
    const auto entry = find(guid);
    if (entry == m_vecMicrophoneList.end())
        return false;
    entry->volume = volume;
    return true;
}

int microphonePropertyManager::getVolumeBeforeMute() const
{
    return m_iVolumeBeforeMute;
}

void microphonePropertyManager::setVolumeBeforeMute(int volume)
{
    m_iVolumeBeforeMute = volume;
}

// The list is taken as it comes: duplicates are not dropped, the selection is not matched against
// it and nothing is emitted.
void microphonePropertyManager::setMicrophoneList(const std::vector<MicrophoneInfo> &list)
{
    m_vecMicrophoneList = list;
}

void microphonePropertyManager::setSelectedDeviceGuid(QString &guid)
{
    // The old selection must be saved before it is overwritten; slot_notifyWidVoiceBtnState
    // returns to it when the microphone is switched on from "None".
    m_strSelectedDeviceGuidBeforeNone = m_strSelectedDeviceGuid;
    m_strSelectedDeviceGuid = guid;
    qInfo() << "select mic change, selected mic is :" << guid;
    emit sig_currentSelectMicrophoneChanged(guid);
    reportControlPanelEvent();
}

void microphonePropertyManager::reportControlPanelEvent()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    EVENTPARAMS params;
    // A flag rather than a level: true for any selection other than "None".
    params.insert(QStringLiteral("mic_volume"), m_strSelectedDeviceGuid != m_strNoneGuid);
    params.insert(QStringLiteral("mic_autoadjust"), settings->isEnableMicAgc());
    params.insert(QStringLiteral("mic_backnr"), settings->isUseRnn());
    CSaTrack::CreateInstance()->track(QStringLiteral("ControlPanel"), params);
}

QString microphonePropertyManager::firstOrNone() const
{
    return m_vecMicrophoneList.empty() ? m_strNoneGuid : m_vecMicrophoneList.front().deviceGuid;
}

// Stored volumes and mute flags are lost here. The has() test runs against the list as it grows,
// so an identifier reported twice is entered once.
void microphonePropertyManager::rebuildFrom(const std::vector<_VyoAudioInDevInfo> &devices)
{
    m_vecMicrophoneList.clear();
    for (const _VyoAudioInDevInfo &device : devices) {
        if (device.name != kVirtualInputName && !has(device.id))
            m_vecMicrophoneList.push_back(entryOf(device));
    }
}

// Present devices in their order: a stored entry keeps its values, a new
// device gets the defaults, and entries of absent devices are dropped.
void microphonePropertyManager::mergeWith(const std::vector<_VyoAudioInDevInfo> &devices)
{
    // Built apart from the member because find() below still needs the old entries. With A at 30
    // and B at 50 stored, and B and C present, the result is B at 50 and then C with the defaults.
    std::vector<MicrophoneInfo> merged;
    for (const _VyoAudioInDevInfo &device : devices) {
        const bool seen = std::any_of(merged.cbegin(), merged.cend(),
                                      [&device](const MicrophoneInfo &entry) { return entry.deviceGuid == device.id; });
        if (seen)
            continue;
        const auto stored = find(device.id);
        if (stored != m_vecMicrophoneList.end()) {
            merged.push_back(*stored);
        } else if (device.name != kVirtualInputName) {
            merged.push_back(entryOf(device));
        }
    }
    m_vecMicrophoneList = merged;
}

// Brings the list in line with the present inputs and announces the result. A missing
// configuration or an empty list is rebuilt, two non-empty sides are merged, and a list without
// any device left is cleared. With both sides empty nothing changes, but the list signal is still
// sent.
void microphonePropertyManager::slot_AudioInputChangedFunc()
{
    const std::vector<_VyoAudioInDevInfo> devices = presentInputs();
    qInfo() << "MCMCMC--AudioInputChangedSig---vecAudioInDevInfo:" << devices.size();
    bool selectionSet = false;
    // An emptied list also lands here when a device returns, so after all inputs were gone the
    // first one back is selected, even if "None" was chosen before.
    if (!m_bConfigLoaded || (m_vecMicrophoneList.empty() && !devices.empty())) {
        rebuildFrom(devices);
        m_bConfigLoaded = true;
        m_strSelectedDeviceGuid = firstOrNone();
        qInfo() << "config select mic is :" << m_strSelectedDeviceGuid;
        selectionSet = true;
    } else if (!m_vecMicrophoneList.empty() && !devices.empty()) {
        mergeWith(devices);
        // A chosen "None" survives a merge; only a selection whose device has gone moves to the
        // first entry.
        if (m_strSelectedDeviceGuid != m_strNoneGuid && !has(m_strSelectedDeviceGuid)) {
            m_strSelectedDeviceGuid = firstOrNone();
            selectionSet = true;
        }
    } else if (!m_vecMicrophoneList.empty()) {
        m_vecMicrophoneList.clear();
        m_strSelectedDeviceGuid = m_strNoneGuid;
        selectionSet = true;
    }
    // The list is announced before the selection, so a directly connected receiver can already
    // find the new selection in it.
    emit sig_updateMicrophoneListContent();
    if (selectionSet)
        emit sig_currentSelectMicrophoneChanged(m_strSelectedDeviceGuid);
    if (!m_bFirstDeviceCheck)
        return;
    // The part below runs once after start-up or reloadMicrophoneConfig. The flag is used up even
    // if this pass finds no device or a muted one, and the recorder is then not told from here.
    m_bFirstDeviceCheck = false;
    const auto selected = find(m_strSelectedDeviceGuid);
    if (m_strSelectedDeviceGuid == m_strNoneGuid || selected == m_vecMicrophoneList.end() || selected->mutestate)
        return;
    int volume = SettingsDataManager::Instance()->isEnableMicAgc() ? kAgcOpenVolume : selected->volume;
    // Only a stored 0 gets here, as the automatic gain volume is 80. The entry is changed too, so
    // that the list shows the volume the device is opened with.
    if (volume == 0) {
        volume = 100;
        selected->volume = 100;
    }
    emit sig_openSelectedOnRecorder(m_strSelectedDeviceGuid, volume);
}

// Tolerates empty enumerations until a device has been seen. The first empty one after a load
// keeps list and selection, the second keeps the list but selects "None", and the third clears the
// list. Once a device has been seen, a single empty enumeration clears the list and selects
// "None".
void microphonePropertyManager::compareRealAndRecordMircophone()
{
    const std::vector<_VyoAudioInDevInfo> devices = presentInputs();
    if (devices.empty()) {
        qInfo() << "VyoExternalMediaManager::instance()->listAudioInDevices return audio device count is 0.";
        if (m_bNoDeviceSeenYet) {
            m_bKeepListWhileEmpty = true;
            ++m_iEmptyEnumCount;
        } else {
            m_bKeepListWhileEmpty = false;
        }
        // The count reaches 2 on the second empty call, which ends the tolerance; the list still
        // survives this call because the keep flag was set above.
        if (m_iEmptyEnumCount > 1)
            m_bNoDeviceSeenYet = false;
        if (!m_bKeepListWhileEmpty)
            m_vecMicrophoneList.clear();
        if (m_bNoDeviceSeenYet)
            return;
        m_strSelectedDeviceGuid = m_strNoneGuid;
        qInfo() << "config select mic is :" << m_strSelectedDeviceGuid;
        return;
    }
    m_bNoDeviceSeenYet = false;
    if (!m_bConfigLoaded) {
        rebuildFrom(devices);
        m_bConfigLoaded = true;
        m_strSelectedDeviceGuid = firstOrNone();
        qInfo() << "config select mic is :" << m_strSelectedDeviceGuid;
        return;
    }
    // Must be read before the merge, which replaces the list.
    const bool hadEntries = !m_vecMicrophoneList.empty();
    mergeWith(devices);
    if (has(m_strSelectedDeviceGuid))
        return;
    // "None" is kept if there were entries to choose from, or if the list was being kept through
    // empty enumerations. With neither, it is taken to mean that no device was there, and the
    // first present one is selected.
    const bool keepNone = m_strSelectedDeviceGuid == m_strNoneGuid && (hadEntries || m_bKeepListWhileEmpty);
    if (!keepNone)
        m_strSelectedDeviceGuid = firstOrNone();
    qInfo() << "config select mic is :" << m_strSelectedDeviceGuid;
}

int microphonePropertyManager::volumeForSwitchOn(MicrophoneInfo &entry) const
{
    if (entry.volume == 0)
        entry.volume = 100;
    return entry.volume;
}

// Turns the voice button's state into a selection. Switching on unmutes the selected device and
// has the recorder open it, or, coming from "None", restores an earlier selection. Muting selects
// "None" and leaves the entry's own mute flag as it was. States other than mic_normal and
// mic_muted change nothing.
void microphonePropertyManager::slot_notifyWidVoiceBtnState(mic_state state)
{
    qInfo() << "AAAAA---slot_notifyWidVoiceBtnState:" << int(state);
    if (state == mic_normal) {
        if (m_strSelectedDeviceGuid != m_strNoneGuid) {
            const auto selected = find(m_strSelectedDeviceGuid);
            // Used as it is when the selected identifier has no entry, for example before the list
            // was filled.
            int volume = 100;
            if (selected != m_vecMicrophoneList.end()) {
                selected->mutestate = false;
                volume = volumeForSwitchOn(*selected);
            }
            emit sig_openSelectedOnRecorder(m_strSelectedDeviceGuid, volume);
            return;
        }
        if (m_vecMicrophoneList.empty()) {
            // The selection has not changed, but receivers are told again that it is still "None"
            // after the request to switch on.
            emit sig_currentSelectMicrophoneChanged(m_strNoneGuid);
            emit BridgeConnector::getInstance()->signal_showTipMsg(tr("No Mic available, please check your device"));
            return;
        }
        const QString before = m_strSelectedDeviceGuidBeforeNone;
        m_strSelectedDeviceGuid = !before.isEmpty() && before != m_strNoneGuid && has(before) ? before : firstOrNone();
        // find() cannot miss here: the identifier either passed has() or belongs to the first
        // entry of a list known not to be empty.
        find(m_strSelectedDeviceGuid)->mutestate = false;
        emit sig_currentSelectMicrophoneChanged(m_strSelectedDeviceGuid);
        return;
    }
    if (state != mic_muted)
        return;
    // With "None" selected getVolume would give 0, so the volume remembered from the last real
    // device is left in place.
    if (m_strSelectedDeviceGuid != m_strNoneGuid)
        m_iVolumeBeforeMute = getVolume(m_strSelectedDeviceGuid);
    m_strSelectedDeviceGuidBeforeNone = m_strSelectedDeviceGuid;
    m_strSelectedDeviceGuid = m_strNoneGuid;
    emit sig_currentSelectMicrophoneChanged(m_strNoneGuid);
}

// The list is emptied first, so a failed read returns false with no entries. True means that the
// file could be parsed, not that it held any microphone.
bool microphonePropertyManager::loadMicrophoneConfig()
{
    qInfo() << "loadMicrophoneConfig";
    m_vecMicrophoneList.clear();
    // The path is fixed from the user signed in at this moment. saveMicrophoneConfig keeps writing
    // to it until the next load, even if the user changes in between.
    m_strSavePath = QStringLiteral("%1/recordvideo/%2")
                        .arg(UserFolders::dataDir())
                        .arg(VyoEngine::CoreEngine::instance()->getUserId());
    if (!UserFolders::ensure(m_strSavePath))
        qWarning() << "Create user record file save path error";
    m_strConfigFile = m_strSavePath + QStringLiteral("/restoreMicrophoneInfo.ini");
    const UserJsonFile::ReadResult read =
        UserJsonFile::read(m_strConfigFile, UserJsonFile::KeepBroken | UserJsonFile::KeepUnreadable);
    switch (read.status) {
    case UserJsonFile::Status::Missing:
        qInfo() << "mic ini file does not exist :" << m_strConfigFile;
        return false;
    case UserJsonFile::Status::Unreadable:
        qWarning() << "mic ini file open failed:" << m_strConfigFile << read.errorString;
        return false;
    case UserJsonFile::Status::Empty:
    case UserJsonFile::Status::Broken:
        qWarning() << "parse json error" << read.errorString;
        return false;
    case UserJsonFile::Status::Ok:
        break;
    }
    const QJsonObject root = read.document.object();
    // The list stays empty, and the device passes then fill it from the present inputs.
    if (!root.value(kConfigKey).isObject())
        return true;
    const QJsonObject config = root.value(kConfigKey).toObject();
    // A missing or non-string value gives an empty selection, while the two fields below keep
    // their earlier value in that case.
    m_strSelectedDeviceGuid = config.value(kSelectedKey).toString();
    if (config.value(kSelectedBeforeNoneKey).isString())
        m_strSelectedDeviceGuidBeforeNone = config.value(kSelectedBeforeNoneKey).toString();
    if (config.value(kVolumeBeforeMuteKey).isDouble())
        m_iVolumeBeforeMute = config.value(kVolumeBeforeMuteKey).toInt();
    qInfo() << "load mic, selected mic is :" << m_strSelectedDeviceGuid;
    const QJsonArray entries = config.value(kAttributesKey).toArray();
    for (const QJsonValue &value : entries) {
        // Counts the entries kept so far, so skipped ones do not use up the limit.
        if (int(m_vecMicrophoneList.size()) >= kMaxStoredEntries) {
            qWarning() << "mic ini file lists" << entries.size() << "microphones; the first" << kMaxStoredEntries
                       << "are kept";
            break;
        }
        const MicrophoneInfo entry = entryFrom(value.toObject());
        // Identifiers are the key of every lookup, so each must be non-empty and unique; of two
        // entries with the same one, the first wins.
        if (entry.deviceName == kVirtualInputName || entry.deviceGuid.isEmpty() || has(entry.deviceGuid))
            continue;
        m_vecMicrophoneList.push_back(entry);
    }
    return true;
}

bool microphonePropertyManager::saveMicrophoneConfig()
{
    qInfo() << "saveMicrophoneConfig begin";
    QJsonArray entries;
    for (const MicrophoneInfo &entry : m_vecMicrophoneList)
        entries.append(entryObject(entry));
    const QJsonObject config{{kSelectedKey, m_strSelectedDeviceGuid},
                             {kSelectedBeforeNoneKey, m_strSelectedDeviceGuidBeforeNone},
                             {kVolumeBeforeMuteKey, m_iVolumeBeforeMute},
                             {kAttributesKey, entries}};
    const QByteArray bytes = QJsonDocument(QJsonObject{{kConfigKey, config}}).toJson(QJsonDocument::Indented);
    // Called again because the folder may have gone since the load; the result of the write below
    // decides what is returned.
    UserFolders::ensure(m_strSavePath);
    const bool saved = UserJsonFile::writeLogged(m_strConfigFile, bytes.constData(), bytes.size(), "the microphone list");
    qInfo() << "saveMicrophoneConfig end" << saved;
    return saved;
}

// Emits nothing; receivers hear of the new user's selection through later signals.
void microphonePropertyManager::reloadMicrophoneConfig()
{
    // Cleared before loading, because loadMicrophoneConfig leaves these members alone when the
    // file is missing or lacks the values, and the previous user's would remain.
    m_strSelectedDeviceGuid.clear();
    m_strSelectedDeviceGuidBeforeNone.clear();
    m_iVolumeBeforeMute = 0;
    m_bNoDeviceSeenYet = true;
    m_iEmptyEnumCount = 0;
    m_bKeepListWhileEmpty = false;
    m_bFirstDeviceCheck = true;
    m_bConfigLoaded = loadMicrophoneConfig();
}
