#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVector>

// The process-wide state behind VyoSyntheticCamera: the controls tests set and
// the counts the synthetic device objects keep. Every member locks.
class SyntheticCameraRegistry
{
public:
    static SyntheticCameraRegistry &instance();

    void setDelivering(const QByteArray &name, bool delivering);
    bool isDelivering(const QByteArray &name) const;
    void setFailOnOpen(const QByteArray &name, bool fail);
    bool failsOnOpen(const QByteArray &name) const;
    int liveDevices(const QByteArray &name) const;
    int createdDevices(const QByteArray &name) const;
    void deviceCreated(const QByteArray &name);
    void deviceDestroyed(const QByteArray &name);
    int framesMade(const QByteArray &name) const;
    void frameMade(const QByteArray &name);
    // Forgets controls and created counts; live counts stay, since those
    // devices still end and must not go negative.
    void reset();

    // A synthetic device listed with the video devices.
    struct ListedDevice
    {
        QByteArray name;
        QString card;
    };
    // False when the name is listed already.
    bool announce(const QByteArray &name, const QString &card);
    // False when the name is not listed.
    bool withdraw(const QByteArray &name);
    // In announce order.
    QVector<ListedDevice> listed() const;

private:
    mutable QMutex m_mutex;
    QHash<QByteArray, int> m_live;
    QHash<QByteArray, int> m_created;
    QHash<QByteArray, int> m_frames;
    QSet<QByteArray> m_stalled;
    QSet<QByteArray> m_failing;
    QVector<ListedDevice> m_listed;
};
