#pragma once

#include "TestSuite.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

// Virtual-camera objects of the holder's own ("<run's prefix><tag><pid>_"):
// what a switch or a tick writes never lands in the studio's queue or another
// test's, and the objects and the name go with the holder.
class VirtualCamTestPrefix
{
public:
    explicit VirtualCamTestPrefix(const char *tag)
        : m_prefix(TestSuite::sharedMemoryPrefix(tag))
        , m_previous(qgetenv(kVariable))
        , m_hadPrevious(qEnvironmentVariableIsSet(kVariable))
    {
        qputenv(kVariable, m_prefix);
    }

    ~VirtualCamTestPrefix()
    {
        shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
        shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
        // The names are fixed at their first use in the process, which may
        // have been under another holder's prefix: whatever was made under
        // this one goes as well.
        const QStringList own = QDir(QStringLiteral("/dev/shm"))
                                    .entryList({QString::fromLatin1(m_prefix) + QLatin1Char('*')}, QDir::Files);
        for (const QString &name : own)
            shm_unlink(('/' + name).toLocal8Bit().constData());
        if (m_hadPrevious)
            qputenv(kVariable, m_previous);
        else
            qunsetenv(kVariable);
    }

    VirtualCamTestPrefix(const VirtualCamTestPrefix &) = delete;
    VirtualCamTestPrefix &operator=(const VirtualCamTestPrefix &) = delete;

private:
    static constexpr const char *kVariable = "OCUVI_VCAM_SHM_PREFIX";
    const QByteArray m_prefix;
    const QByteArray m_previous;
    const bool m_hadPrevious;
};
