#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// Which content areas hold a phone-mirror source of which kind, as (scene id,
// channel id) pairs compared exactly. A kind's receiving server is released
// when no area holds a source of that kind any more.
class mirrorDataManager : public QObject
{
    Q_OBJECT

public:
    using ChannelPair = QPair<QString, QString>;
    // The phone's way of mirroring, as the mirroring windows report it.
    enum mirrorType { CompanionApp = 0, AirPlay = 1 };
    Q_ENUM(mirrorType)

    static mirrorDataManager *getInstance();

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
    QList<ChannelPair> androidMirrorChannels() const { return m_androidChannels; }
    // A channel gives up a source of this type: for a mirror type the pair
    // leaves that kind's list, and the last one out releases the kind's
    // receiving server. Other types change nothing.
    void leaveChannel(int sourceType, const QString &sceneId, const QString &channelId);
    // How many selected mirror items of each kind a scene shows; the kind's
    // audio stays open while its count is above 0. Unknown scenes count 0.
    int selectedAirPlayCountOf(const QString &sceneId) const;
    void setSelectedAirPlayCountOf(const QString &sceneId, int count);
    int selectedAndroidCountOf(const QString &sceneId) const;
    void setSelectedAndroidCountOf(const QString &sceneId, int count);

private:
    explicit mirrorDataManager(QObject *parent = nullptr);

    QList<ChannelPair> m_androidChannels;
    QList<ChannelPair> m_airPlayChannels;
    QHash<QString, int> m_selectedAirPlayCounts;
    QHash<QString, int> m_selectedAndroidCounts;
};
