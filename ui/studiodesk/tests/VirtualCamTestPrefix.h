#pragma once

#include "studiodesk/sceneshow/virtualcam/VirtualCamFormat.h"
#include "studiodesk/sceneshow/virtualcam/VirtualCamQueue.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

// Virtual-camera objects of the holder's own ("<tag><pid>_"): what a switch or
// a tick writes never lands in the studio's queue or another test's, and the
// objects and the name go with the holder.
class VirtualCamTestPrefix
{
public:
    explicit VirtualCamTestPrefix(const char *tag)
        : m_previous(qgetenv(kVariable))
        , m_hadPrevious(qEnvironmentVariableIsSet(kVariable))
    {
        qputenv(kVariable, QByteArray(tag) + QByteArray::number(getpid()) + '_');
    }

    ~VirtualCamTestPrefix()
    {
        shm_unlink(virtualCamQueueName().toLocal8Bit().constData());
        shm_unlink(virtualCamFormatObjectName().toLocal8Bit().constData());
        if (m_hadPrevious)
            qputenv(kVariable, m_previous);
        else
            qunsetenv(kVariable);
    }

    VirtualCamTestPrefix(const VirtualCamTestPrefix &) = delete;
    VirtualCamTestPrefix &operator=(const VirtualCamTestPrefix &) = delete;

private:
    static constexpr const char *kVariable = "OCUVI_VCAM_SHM_PREFIX";
    const QByteArray m_previous;
    const bool m_hadPrevious;
};
