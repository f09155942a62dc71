#include "ClipServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>

#include <algorithm>

namespace {

const QSize kNumberedClipSize(160, 120);

int numberedBarWidth()
{
    return kNumberedClipSize.width() / ClipServer::kBits;
}

// White bars where the number has a 1 bit, the lowest on the left.
QImage numberedPicture(int number)
{
    QImage picture(kNumberedClipSize, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const int bit = x / numberedBarWidth();
            const bool on = bit < ClipServer::kBits && (number >> bit & 1);
            std::fill(line + 3 * x, line + 3 * x + 3, uchar(on ? 255 : 0));
        }
    }
    return picture;
}

QByteArray readClip(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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
    return readClip(path);
}

QByteArray ClipServer::makeNumberedClip(const QString &folder, int frames, int fps)
{
    const QDir pictures(folder);
    for (int number = 0; number < frames; ++number) {
        if (!numberedPicture(number).save(pictures.filePath(QStringLiteral("n%1.png").arg(number, 3, 10, QLatin1Char('0')))))
            return QByteArray();
    }
    const QString path = pictures.filePath(QStringLiteral("numbered.ts"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-framerate", QString::number(fps), "-i", pictures.filePath(QStringLiteral("n%03d.png")),
                  "-c:v", "mpeg2video", "-q:v", "2", "-pix_fmt", "yuv420p", "-f", "mpegts", "-y", path});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return QByteArray();
    return readClip(path);
}

int ClipServer::numberOf(const QImage &picture)
{
    if (picture.size() != kNumberedClipSize)
        return -1;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const QRgb centre = rgb.pixel(bit * numberedBarWidth() + numberedBarWidth() / 2, rgb.height() / 2);
        if (qGreen(centre) > 128)
            number |= 1 << bit;
    }
    return number;
}
