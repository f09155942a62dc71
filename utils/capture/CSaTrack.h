#pragma once

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

class AnalyticsClient;
class QThread;

// The properties of one usage event, by name.
typedef QMap<QString, QVariant> EVENTPARAMS;
Q_DECLARE_METATYPE(EVENTPARAMS)

// The process-wide usage-analytics object. It lives on a thread of its own,
// where events are converted and handed to the analytics client; track() may
// be called from any thread.
class CSaTrack : public QObject
{
    Q_OBJECT

public:
    // The first call (the main program's start-up, on the main thread)
    // creates the object.
    static CSaTrack *CreateInstance();
    // Stops the analytics thread and deletes the object; at the end of the
    // process, from any thread but the analytics one.
    static void release();
    static CSaTrack *instance;

    void init();
    void login(const QString &userId);
    void track(QString qstrEventName, EVENTPARAMS params);
    // The machine identifier of "%1/machineId", read or made once per
    // process; the web pages are told the same one. Any thread.
    static QString getMachineUniqueFlag();

signals:
    void trackSignal(QString qstrEventName, EVENTPARAMS params);

public slots:
    void threadTrack(QString qstrEventName, EVENTPARAMS params);

private slots:
    void timeout();

private:
    CSaTrack();
    ~CSaTrack() override;
    Q_DISABLE_COPY(CSaTrack)

    void endOnOwnThread(QThread *target);

    QString m_machineId;
    // Not a child: it stays on the creating thread while the object moves.
    QTimer m_flushTimer;
    AnalyticsClient *m_client;
    QThread *m_thread;
};
