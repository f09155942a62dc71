#include "OpenglImageManager.h"

#include "ImgManager.h"

#include <QMutex>
#include <QThread>

namespace {

// Statically initialised, so it is usable before any instance exists. Not
// recursive: no operation calls another export while holding it.
QBasicMutex managerMutex;

constexpr unsigned long kReleaseSettleMs = 200;

} // namespace

OpenglImageManager *OpenglImageManager::instance()
{
    static OpenglImageManager manager;
    return &manager;
}

OpenglImageManager::OpenglImageManager()
{
    QMutexLocker lock(&managerMutex);
    if (!m_registry)
        m_registry = new ImgManager();
    connect(m_registry, &ImgManager::bgHwNotSupport, this, &OpenglImageManager::bgHwNotSupport);
    connect(m_registry, &ImgManager::fpsChangedForPerformance, this, &OpenglImageManager::fpsChangedForPerformance);
}

// Runs when the library unloads; releasing the registry is the studio's job
// before that.
OpenglImageManager::~OpenglImageManager()
{
    qInfo("~OpenglImageManager()");
}

void OpenglImageManager::releaseInstance()
{
    OpenglImageManager *self = instance();   // before locking: the first construction locks too
    QMutexLocker lock(&managerMutex);
    if (!self->m_registry)
        return;
    // Lets engine threads finish what they posted before the registry goes.
    QThread::msleep(kReleaseSettleMs);
    delete self->m_registry;
    self->m_registry = nullptr;
}

bool OpenglImageManager::checkIsOpenGLSupport()
{
    QMutexLocker lock(&managerMutex);
    if (!m_registry)
        return false;
    return m_registry->checkIsOpenGLSupport();
}
