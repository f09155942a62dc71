#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTcpServer>

// Serves one MPEG-TS clip over HTTP/1.0 on 127.0.0.1 to every request, as a
// network camera's stream.
class ClipServer : public QObject
{
public:
    explicit ClipServer(QByteArray clip);

    bool listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    void close() { m_server.close(); }

    // A two-second 160x120 clip made by the ffmpeg tool in folder; empty
    // when the tool fails.
    static QByteArray makeClip(const QString &folder);
    // A 160x120 clip of `frames` frames at `fps`, each showing its number
    // (see numberOf); empty when the ffmpeg tool fails.
    static QByteArray makeNumberedClip(const QString &folder, int frames, int fps);
    // The number a picture of that clip shows: kBits bars from the left,
    // white for a 1 (the first bar the lowest bit).
    static int numberOf(const QImage &picture);
    static constexpr int kBits = 5;

private:
    void serve();

    QTcpServer m_server;
    QByteArray m_clip;
};
