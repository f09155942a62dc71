/*
 * Keeps one set of smoothing values for the process behind a mutex and hands out copies. A read
 * before the first install gets the struct's defaults, and a generator built then keeps them,
 * since it takes its copy at construction.
 */
#include "SmoothingSettings.h"

#include <QMutex>
#include <QMutexLocker>

namespace VyoPainterBase {

namespace {

// The process's one block, installed once.
class SmoothingSettingsStore
{
public:
    static SmoothingSettingsStore &instance()
    {
        // The language builds this static once, even when several threads arrive together.
        static SmoothingSettingsStore store;
        return store;
    }

    void install(const SmoothingSettings &settings)
    {
        QMutexLocker locker(&m_mutex);
        if (m_installed)
            return;
        m_settings = settings;
        m_installed = true;
    }

    SmoothingSettings settings() const
    {
        QMutexLocker locker(&m_mutex);
        return m_settings;
    }

private:
    mutable QMutex m_mutex;
    SmoothingSettings m_settings;
    bool m_installed = false;
};

} // namespace

void installSmoothingSettings(const SmoothingSettings &settings)
{
    SmoothingSettingsStore::instance().install(settings);
}

SmoothingSettings smoothingSettings()
{
    return SmoothingSettingsStore::instance().settings();
}

} // namespace VyoPainterBase
