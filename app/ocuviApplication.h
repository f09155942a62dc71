#pragma once

#include "singleapplication/SingleApplication.h"

#include <QByteArray>
#include <QString>

// The studio's application object: one per process, a member of the user's
// single-instance group from construction until Qt announces the quit.
class ocuviApplication : public SingleApplication
{
    Q_OBJECT

public:
    // What the process needs before any application object or thread: the
    // allocation policy for large blocks and the attributes of high-DPI
    // screens and shared OpenGL contexts. The studio's main calls it, and so
    // does a benchmark that times the studio as it runs.
    static void prepareProcess();
    // What the process runs beside its application object: the periodic
    // return of freed heap memory and the shape of translucent pop-ups on a
    // display without compositing. The application calls it on itself, and so
    // does a benchmark on its own application object.
    static void tendProcess(QCoreApplication *application);

    ocuviApplication(int &argc, char **argv);

    void setStartUrl(const QString &url);
    QString startUrl() const;
    QString schemePrefix() const;
    bool anotherInstanceRunning() const;

signals:
    void messageReceived(QString message);

private:
    void onReceivedMessage(quint32 instanceId, const QByteArray &message);
    void logSchemeAddress(const QString &text) const;

    QString m_startUrl;
    QString m_schemePrefix;
};
