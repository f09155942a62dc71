// A stand-in for the AirPlay receiver program CastRelay. It records its
// arguments and environment in $OCUVI_FAKE_RECORD_DIR/CastRelay.json (one line
// per start in CastRelay.starts), connects to the port given with -p, presents
// the token of $OCUVI_CASTRELAY_TOKEN and runs the steps of
// $OCUVI_FAKE_CASTRELAY_SCRIPT, separated by ';':
//   started | stopped | newsender          the one-byte messages
//   picture:W:H:RRGGBB                     a picture message (RGB32)
//   segment:W:H:RRGGBB                     a picture written into the segment
//   accept                                 waits for the 12-byte acceptance
// Then it stays until the link closes or SIGTERM. Exit 3: the acceptance was
// wrong.
#include "platform/SharedMemorySegment.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTcpSocket>

#include <csignal>
#include <cstring>
#include <memory>

namespace {

constexpr int kWaitMs = 10000;
constexpr int kPollMs = 100;

// Asked to end (as the studio does): leave through main so the segment goes.
volatile std::sig_atomic_t endRequested = 0;

void requestEnd(int)
{
    endRequested = 1;
}

void writeRecord(const QString &dir, const QStringList &arguments)
{
    QJsonArray args;
    for (const QString &arg : arguments)
        args.append(arg);
    QJsonObject env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &key : system.keys())
        env.insert(key, system.value(key));
    QSaveFile record(dir + QLatin1String("/CastRelay.json"));
    if (record.open(QIODevice::WriteOnly)) {
        record.write(QJsonDocument(QJsonObject{{"program", "CastRelay"}, {"arguments", args}, {"environment", env}})
                         .toJson());
        record.commit();
    }
    QFile starts(dir + QLatin1String("/CastRelay.starts"));
    if (starts.open(QIODevice::Append))
        starts.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
}

QImage pictureOf(const QStringList &step)
{
    QImage picture(step.value(1).toInt(), step.value(2).toInt(), QImage::Format_RGB32);
    picture.fill(QColor(QLatin1Char('#') + step.value(3)));
    return picture;
}

QByteArray message(quint8 type, const QByteArray &body = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(1 + body.size()) << type;
    out.writeRawData(body.constData(), body.size());
    return bytes;
}

QByteArray pictureMessage(const QImage &picture)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << qint32(picture.sizeInBytes()) << qint32(picture.width()) << qint32(picture.height())
        << qint32(picture.format());
    out.writeRawData(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes()));
    return message(0, body);
}

bool writeSegment(std::unique_ptr<SharedMemorySegment> &segment, const QImage &picture)
{
    const QString name = qEnvironmentVariable("OCUVI_AIRPLAY_SHM_PREFIX") + QLatin1String("airplay_shared");
    if (!segment) {
        segment = std::make_unique<SharedMemorySegment>(name);
        if (!segment->create(21 + picture.sizeInBytes()))
            return false;
    }
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << qint32(1) << quint8(0) << qint32(picture.sizeInBytes()) << qint32(picture.width())
        << qint32(picture.height()) << qint32(picture.format());
    if (!segment->lock() || segment->size() < header.size() + picture.sizeInBytes())
        return false;
    std::memcpy(segment->data(), header.constData(), size_t(header.size()));
    std::memcpy(segment->data() + header.size(), picture.constBits(), size_t(picture.sizeInBytes()));
    segment->unlock();
    return true;
}

bool send(QTcpSocket &link, const QByteArray &bytes)
{
    link.write(bytes);
    while (link.bytesToWrite() > 0) {
        if (!link.waitForBytesWritten(kWaitMs))
            return false;
    }
    return true;
}

bool awaitAcceptance(QTcpSocket &link)
{
    while (link.bytesAvailable() < 12) {
        if (!link.waitForReadyRead(kWaitMs))
            return false;
    }
    return link.read(12) == QByteArray::fromHex("000000080000000f00000001");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::signal(SIGTERM, requestEnd);
    const QStringList arguments = app.arguments().mid(1);
    const QString recordDir = qEnvironmentVariable("OCUVI_FAKE_RECORD_DIR");
    if (!recordDir.isEmpty())
        writeRecord(recordDir, arguments);

    const int portAt = arguments.indexOf(QStringLiteral("-p"));
    QTcpSocket link;
    link.connectToHost(QStringLiteral("127.0.0.1"), quint16(arguments.value(portAt + 1).toUInt()));
    if (portAt < 0 || !link.waitForConnected(kWaitMs))
        return 2;
    if (!send(link, message(16, qgetenv("OCUVI_CASTRELAY_TOKEN"))))
        return 4;

    std::unique_ptr<SharedMemorySegment> segment;
    const QStringList steps = qEnvironmentVariable("OCUVI_FAKE_CASTRELAY_SCRIPT").split(';', Qt::SkipEmptyParts);
    for (const QString &text : steps) {
        const QStringList step = text.split(':');
        const QString kind = step.first();
        bool done = true;
        if (kind == QLatin1String("started"))
            done = send(link, message(2));
        else if (kind == QLatin1String("stopped"))
            done = send(link, message(3));
        else if (kind == QLatin1String("newsender"))
            done = send(link, message(15));
        else if (kind == QLatin1String("picture"))
            done = send(link, pictureMessage(pictureOf(step)));
        else if (kind == QLatin1String("segment"))
            done = writeSegment(segment, pictureOf(step));
        else if (kind == QLatin1String("accept") && !awaitAcceptance(link))
            return 3;
        if (!done)
            return 4;
    }
    while (!endRequested && link.state() == QAbstractSocket::ConnectedState)
        link.waitForReadyRead(kPollMs);
    return 0;
}
