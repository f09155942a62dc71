#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTimer>

class QSslSocket;

// An update host that answers every request on 127.0.0.1 over https (the
// test authority's server certificate) but sends a body one byte every
// interval: a HEAD gives the size, a GET with a Range the range (206), one
// without it the whole body (200). Each byte is progress, so only an overall
// deadline ends such a download.
class DripServer : public QTcpServer
{
    Q_OBJECT

public:
    DripServer(const QString &certificateFile, const QString &keyFile, const QByteArray &body, int intervalMs);
    ~DripServer() override;

    bool start();
    QString url(const QString &path) const;
    int requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void answer(QSslSocket *socket);

    QString m_certificateFile;
    QString m_keyFile;
    QByteArray m_body;
    int m_intervalMs;
    int m_requests = 0;
};
