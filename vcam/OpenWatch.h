#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// Tells when any program opens or closes a file (a device node, a pipe):
// inotify on the file, so the bridge looks for the camera's consumers when
// one comes or goes rather than by scanning all the time.
class OpenWatch : public QObject
{
    Q_OBJECT

public:
    explicit OpenWatch(const QString &path, QObject *parent = nullptr);
    ~OpenWatch() override;

    // False (logged) when the file cannot be watched.
    bool isWatching() const { return m_fd >= 0; }

signals:
    void openedOrClosed();

private:
    void drain();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
