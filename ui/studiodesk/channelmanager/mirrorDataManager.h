#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <string>

class CMirrorAndroid;
class MirrorDataManagerTestAccess;

// Which content areas hold a phone-mirror source of which kind, as (scene id,
// channel id) pairs compared exactly, and the two counter sets by which the
// callers open and close each kind's audio. The registry only stores: it
// neither clamps nor checks counters, and emits nothing when they change.
// "Android" names the companion-app kind, whatever system the phone runs.
class mirrorDataManager : public QObject
{
    Q_OBJECT

public:
    using ChannelPair = QPair<QString, QString>;
    // The phone's way of mirroring, as the mirroring windows report it; any
    // int is a value (a window may report one this build does not know).
    enum mirrorType : int { MirrorTypeLumetra = 0, MirrorTypeAirPlay = 1 };
    Q_ENUM(mirrorType)

    // Created once under a run-once guard, safe from any thread; never deleted.
    static mirrorDataManager *getInstance();
    // The phone-mirroring receiver reads and writes its configuration in the
    // studio's settings, on its own threads; values may be keys or codes, so
    // only the key is logged.
    static void connectReceiverSettings();
    static QVariant getKeyCallback(std::string key, const QVariant &defaultValue);
    static void setKeyCallback(std::string key, std::string value);

    // An equal pair already listed is not added again.
    void addAirPlayMirrorChannel(QString sceneId, QString channelId);
    void addAndroidMirrorChannel(QString sceneId, QString channelId);
    // Removes the first equal pair; nothing when none.
    void removeAirPlayMirrorChannel(QString sceneId, QString channelId);
    void removeAndroidMirrorChannel(QString sceneId, QString channelId);
    bool hasAirPlayMirrorChannel(QString sceneId, QString channelId) const;
    bool hasAndroidMirrorChannel(QString sceneId, QString channelId) const;
    int airPlayMirrorChannelCount() const;
    int androidMirrorChannelCount() const;
    QList<ChannelPair> airPlayMirrorChannels() const { return m_airPlayChannels; }
    // A channel gives up a source of this type: for a mirror type the pair
    // leaves that kind's list, and the last one out releases the kind's
    // receiving server. Other types change nothing.
    void leaveChannel(int sourceType, const QString &sceneId, const QString &channelId);

    // How many selected source items of each kind the channel strips show.
    int selectedAirPlayMirrorCount() const { return m_selectedAirPlayCount; }
    void setSelectedAirPlayMirrorCount(int count) { m_selectedAirPlayCount = count; }
    int selectedAndroidMirrorCount() const { return m_selectedAndroidCount; }
    void setSelectedAndroidMirrorCount(int count) { m_selectedAndroidCount = count; }
    // A selected strip tile of this source type goes: its kind's count drops
    // by one. Other types change nothing.
    void releaseSelectedMirror(int sourceType);

    // How many canvas items of a scene play a mirror source of each kind.
    // An empty or unknown scene reads 0 and is never added by reading;
    // writing under an empty scene id is ignored.
    int selectedAirPlayCountOf(QString sceneId) const;
    void setSelectedAirPlayCountOf(QString sceneId, int count);
    int selectedAndroidCountOf(QString sceneId) const;
    void setSelectedAndroidCountOf(QString sceneId, int count);

    // One companion-app receiver of the registry's own; a second init keeps
    // the first. Its start, stop and error signals are relayed below.
    void initAndroidMirror();
    void releaseAndroidMirror();
    void restartAndroidMirror();
    // Empty while the registry holds no receiver.
    QString androidMirrorUrl() const;
    QSharedPointer<CMirrorAndroid> androidMirror() const { return m_androidMirror; }

signals:
    void sig_LumetraMirrorStop();
    void sig_LumetraMirrorStart();
    void sig_AndroidMirrorError();

private:
    friend class ::MirrorDataManagerTestAccess;

    explicit mirrorDataManager(QObject *parent = nullptr);

    QSharedPointer<CMirrorAndroid> m_androidMirror;
    QList<ChannelPair> m_androidChannels;
    int m_selectedAndroidCount = 0;
    QHash<QString, int> m_androidCountsByScene;
    QList<ChannelPair> m_airPlayChannels;
    int m_selectedAirPlayCount = 0;
    QHash<QString, int> m_airPlayCountsByScene;
};
