#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QCefWebView;
class QWebEngineProfile;

// Starts and stops the embedded browser engine (Qt WebEngine here) for the
// whole process. initCef must run after the application object exists, and
// the main program must set Qt::AA_ShareOpenGLContexts before creating it.
class QCefManager : public QObject
{
    Q_OBJECT

public:
    static QCefManager *instance();

    // Points the default browser profile at "<cacheDir>/cache" and
    // "<cacheDir>/storage", creating them when missing. platformArgs has no
    // meaning on Linux. Returns false only without a GUI application object;
    // a folder that cannot be made, or no folder given, is logged and the
    // engine runs with what it has. A second call while running changes
    // nothing and returns true.
    bool initCef(const QString &cacheDir, const QString &platformArgs);
    // Marks the engine as stopped; initCef may start it again.
    void deinitCef();

    bool isInitialized() const;
    QString cacheDir() const;   // the folder initCef was given; empty when not running

    // The one off-the-record profile of private views: their history, cache
    // and cookies stay in memory. Made on first use and owned by the
    // application object, so it outlives every page deleted before that
    // object (deinitCef leaves it); null without an application object.
    QWebEngineProfile *privateProfile();

signals:
    // QCefWebPage::focusedNodeChanged of any view.
    void focusedNodeChanged(QCefWebView *view, bool editable, const QRect &bounds);

private:
    QCefManager() = default;

    bool m_bInitialized = false;
    QString m_strCacheDir;
    QPointer<QWebEngineProfile> m_pPrivateProfile;
};
