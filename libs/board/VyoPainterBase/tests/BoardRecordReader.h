#pragma once

#include <QByteArray>
#include <QPointF>
#include <QVector>

// Reads item records back the way a board document's reader will: the
// 28-byte header and, for the point-list items, their bodies.
struct BoardRecord
{
    quint8 type = 0;
    quint32 length = 0;
    quint8 version = 0;
    quint16 index = 0;
    qint32 order = 0;
    quint32 status = 0;
    float rotation = 0;
    QByteArray body;
};

struct PointListBody
{
    quint8 width = 0;
    quint32 lineColor = 0;
    quint32 fillColor = 0;
    QVector<quint8> dashes;
    QVector<QPointF> points;   // stored fractions
    bool complete = false;     // the body held exactly these fields
};

class BoardRecordReader
{
public:
    // Every record of the bytes; empty when a length disagrees with the bytes.
    static QVector<BoardRecord> records(const QByteArray &bytes);
    // Width, colour, [fill,] dash pattern, point list.
    static PointListBody pointList(const QByteArray &body, bool withFill);
};
