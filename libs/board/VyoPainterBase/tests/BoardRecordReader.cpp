/*
 * Decodes big-endian item records into headers and raw bodies, then a point-list body into its
 * fields. records() gives up on the whole input at the first bad record, while pointList() returns
 * what it read and reports through complete whether the body fitted.
 */
#include "BoardRecordReader.h"

#include <QDataStream>

QVector<BoardRecord> BoardRecordReader::records(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    // Without this QDataStream would read each float as eight bytes.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    QVector<BoardRecord> records;
    while (!in.atEnd()) {
        BoardRecord record;
        float scaleX = 0;
        float scaleY = 0;
        in >> record.type >> record.length >> record.version >> record.index >> record.order >> record.status
            >> record.rotation >> scaleX >> scaleY;
        // The length counts the 28 header bytes too, so a length of 30 leaves a body of 2. Both
        // scales must be exactly 1.
        if (in.status() != QDataStream::Ok || record.length < 28 || scaleX != 1.0f || scaleY != 1.0f)
            return {};
        record.body.resize(int(record.length) - 28);
        if (in.readRawData(record.body.data(), record.body.size()) != record.body.size())
            return {};
        records.append(record);
    }
    return records;
}

PointListBody BoardRecordReader::pointList(const QByteArray &body, bool withFill)
{
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    PointListBody result;
    quint8 dashCount = 0;
    in >> result.width >> result.lineColor;
    if (withFill)
        in >> result.fillColor;
    in >> dashCount;
    for (int index = 0; index < dashCount; ++index) {
        quint8 dash = 0;
        in >> dash;
        result.dashes.append(dash);
    }
    quint16 pointCount = 0;
    in >> pointCount;
    for (int index = 0; index < pointCount; ++index) {
        float x = 0;
        float y = 0;
        in >> x >> y;
        result.points.append(QPointF(x, y));
    }
    // Reads past the end yield zeros, so the points count only when this is true. Leftover bytes
    // also make it false.
    result.complete = in.status() == QDataStream::Ok && in.atEnd();
    return result;
}
