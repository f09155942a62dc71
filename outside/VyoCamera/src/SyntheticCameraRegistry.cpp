#include "SyntheticCameraRegistry.h"

#include <QMutexLocker>

SyntheticCameraRegistry &SyntheticCameraRegistry::instance()
{
    static SyntheticCameraRegistry registry;
    return registry;
}

void SyntheticCameraRegistry::setDelivering(const QByteArray &name, bool delivering)
{
    QMutexLocker lock(&m_mutex);
    if (delivering)
        m_stalled.remove(name);
    else
        m_stalled.insert(name);
}

bool SyntheticCameraRegistry::isDelivering(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    return !m_stalled.contains(name);
}

void SyntheticCameraRegistry::setFailOnOpen(const QByteArray &name, bool fail)
{
    QMutexLocker lock(&m_mutex);
    if (fail)
        m_failing.insert(name);
    else
        m_failing.remove(name);
}

bool SyntheticCameraRegistry::failsOnOpen(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_failing.contains(name);
}

int SyntheticCameraRegistry::liveDevices(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_live.value(name);
}

int SyntheticCameraRegistry::createdDevices(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_created.value(name);
}

void SyntheticCameraRegistry::deviceCreated(const QByteArray &name)
{
    QMutexLocker lock(&m_mutex);
    ++m_live[name];
    ++m_created[name];
}

void SyntheticCameraRegistry::deviceDestroyed(const QByteArray &name)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_live.find(name);
    if (it == m_live.end())
        return;
    if (--it.value() <= 0)
        m_live.erase(it);
}

int SyntheticCameraRegistry::framesMade(const QByteArray &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.value(name);
}

void SyntheticCameraRegistry::frameMade(const QByteArray &name)
{
    QMutexLocker lock(&m_mutex);
    ++m_frames[name];
}

void SyntheticCameraRegistry::reset()
{
    QMutexLocker lock(&m_mutex);
    m_created.clear();
    m_frames.clear();
    m_stalled.clear();
    m_failing.clear();
}

bool SyntheticCameraRegistry::announce(const QByteArray &name, const QString &card)
{
    QMutexLocker lock(&m_mutex);
    for (const ListedDevice &device : qAsConst(m_listed)) {
        if (device.name == name)
            return false;
    }
    m_listed.append({name, card});
    return true;
}

bool SyntheticCameraRegistry::withdraw(const QByteArray &name)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_listed.size(); ++i) {
        if (m_listed.at(i).name == name) {
            m_listed.remove(i);
            return true;
        }
    }
    return false;
}

QVector<SyntheticCameraRegistry::ListedDevice> SyntheticCameraRegistry::listed() const
{
    QMutexLocker lock(&m_mutex);
    return m_listed;
}
