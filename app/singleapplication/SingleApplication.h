#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

class SingleApplicationPrivate;

// A widgets application that joins the group of processes of the same
// application while it is constructed: the first one becomes the primary and
// runs a local server, later ones are secondaries that can send it messages.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    enum SingleInstanceFlag {
        ScopeUser = 1,
        NotifyOnSecondary = 4,
        OmitVersion = 8,
        OmitFilePath = 16
    };
    Q_DECLARE_FLAGS(SingleInstanceFlags, SingleInstanceFlag)

    enum SendWait {
        NoWait = 0,
        WaitForPrimaryExit = 1
    };

    SingleApplication(int &argc, char **argv, bool allowSecondary, SingleInstanceFlags flags,
                      int timeout, const QString &userData = QString());
    ~SingleApplication() override;

    bool isPrimaryInstance() const;
    bool isSecondaryInstance() const;
    quint32 instanceId() const;
    qint64 primaryProcessId() const;
    QString primaryUserName() const;
    QString localUserName() const;
    bool sendToPrimary(const QByteArray &message, int timeout, SendWait wait = NoWait);
    QStringList userDataList() const;
    void releaseInstanceResources();
    void closeConnections();
    bool claimPrimaryRole();

signals:
    void instanceStarted();
    void receivedMessage(quint32 instanceId, QByteArray message);

private:
    SingleApplicationPrivate *m_private;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SingleApplication::SingleInstanceFlags)
