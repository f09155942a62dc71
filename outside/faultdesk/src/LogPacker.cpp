/*
 * Walks a folder from the newest file to the oldest and appends the tail of each until the byte
 * budget runs out.
 */
#include "LogPacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray LogPacker::pack(const QString &folder, const QByteArray &preamble, qint64 budget)
{
    QByteArray body = preamble;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo &info : files) {
        const QByteArray header = "==> " + info.fileName().toUtf8() + " <==\n";
        // The 1 is the closing newline: budget 100, body 40 and header 15 leave 44 bytes.
        const qint64 room = budget - body.size() - header.size() - 1;
        if (room <= 0)
            break;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const qint64 take = qMin(room, file.size());
        file.seek(file.size() - take);
        body += header + file.read(take) + '\n';
    }
    return body;
}
