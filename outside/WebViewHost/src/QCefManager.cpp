/*
 * Records whether the browser engine was started and with which cache folder, and hands out the
 * one profile that private views share. initCef needs the application object, points the default
 * profile at two folders below the cache folder and sets the state that isInitialized and cacheDir
 * report. deinitCef clears only that record. privateProfile works without initCef and makes its
 * profile on the first request.
 */
#include "QCefManager.h"

#include "QCefWebView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QWebEngineProfile>

QCefManager *QCefManager::instance()
{
    static QCefManager manager;
    return &manager;
}

bool QCefManager::initCef(const QString &cacheDir, const QString &platformArgs)
{
    // Runs before the early returns; registering the same type again changes nothing.
    qRegisterMetaType<QCefWebView *>();
    // A second call keeps the first folder, even when another is passed, and still counts as
    // success.
    if (m_bInitialized) {
        qInfo() << "QCefManager::initCef: already running with the cache folder" << m_strCacheDir;
        return true;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning() << "QCefManager::initCef: the application object must exist first";
        return false;
    }
    // Only a warning, since the attribute must be set before the application object is constructed
    // and that moment has passed.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        qWarning() << "QCefManager::initCef: Qt::AA_ShareOpenGLContexts was not set before the application object;"
                      " web views may not render";
    if (!platformArgs.isEmpty())
        qInfo() << "QCefManager::initCef: the second argument has no meaning on Linux and is ignored";

    if (cacheDir.isEmpty()) {
        qWarning() << "QCefManager::initCef: no cache folder given; the engine keeps its own folders";
    } else {
        // With "/tmp/a" the profile gets "/tmp/a/cache" and "/tmp/a/storage". A folder that cannot
        // be made is logged, and the paths are set all the same.
        const QString cachePath = cacheDir + QStringLiteral("/cache");
        const QString storagePath = cacheDir + QStringLiteral("/storage");
        if (!QDir().mkpath(cachePath) || !QDir().mkpath(storagePath))
            qWarning() << "QCefManager::initCef: cache folder create failed:" << cacheDir;
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        profile->setCachePath(cachePath);
        profile->setPersistentStoragePath(storagePath);
    }

    m_strCacheDir = cacheDir;
    m_bInitialized = true;
    qInfo() << "QCefManager::initCef: browser engine ready, cache folder" << cacheDir;
    return true;
}

void QCefManager::deinitCef()
{
    if (!m_bInitialized) {
        qInfo() << "QCefManager::deinitCef: the browser engine is not running";
        return;
    }
    // The default profile keeps the paths it was given; from here on initCef runs in full again.
    m_bInitialized = false;
    m_strCacheDir.clear();
    qInfo() << "QCefManager::deinitCef: browser engine stopped";
}

bool QCefManager::isInitialized() const
{
    return m_bInitialized;
}

QString QCefManager::cacheDir() const
{
    return m_strCacheDir;
}

// Qt WebEngine releases its profiles while the application object is
// destroyed, before that object's children go: as a child of it the profile
// outlives every page deleted before then and never the engine.
QWebEngineProfile *QCefManager::privateProfile()
{
    if (m_pPrivateProfile)
        return m_pPrivateProfile;
    if (!QCoreApplication::instance()) {
        qWarning() << "QCefManager::privateProfile: the application object must exist first";
        return nullptr;
    }
    m_pPrivateProfile = new QWebEngineProfile(QCoreApplication::instance());
    qInfo() << "QCefManager::privateProfile: off-the-record profile made";
    return m_pPrivateProfile;
}
