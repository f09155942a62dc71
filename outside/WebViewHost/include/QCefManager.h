#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QCefWebView;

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

signals:
    // QCefWebPage::focusedNodeChanged of any view.
    void focusedNodeChanged(QCefWebView *view, bool editable, const QRect &bounds);

private:
    QCefManager() = default;

    bool m_bInitialized = false;
    QString m_strCacheDir;
};
