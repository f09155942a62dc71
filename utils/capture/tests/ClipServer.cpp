#include "ClipServer.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>

ClipServer::ClipServer(QByteArray clip)
    : m_clip(std::move(clip))
{
    connect(&m_server, &QTcpServer::newConnection, this, &ClipServer::serve);
}

void ClipServer::serve()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                return;
            socket->readAll();
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: "
                          + QByteArray::number(m_clip.size()) + "\r\nConnection: close\r\n\r\n");
            socket->write(m_clip);
            socket->disconnectFromHost();
        });
    }
}

QByteArray ClipServer::makeClip(const QString &folder)
{
    const QString path = folder + QStringLiteral("/clip.ts");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=15", "-t", "2", "-c:v",
                  "mpeg2video", "-f", "mpegts", "-y", path});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
