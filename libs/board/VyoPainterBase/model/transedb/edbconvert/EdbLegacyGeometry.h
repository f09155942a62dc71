#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QVector>

// What the legacy upgrades share when they write a version-30 board: the
// old boards' coordinates (origin at the middle of a board 1280 wide and
// 14,700 below its top, 50 pages of 590) as stored fractions, the point
// blocks, a picture's size as its header states it, and the file around the
// records.
class EdbLegacyGeometry
{
public:
    static constexpr double kBoardWidth = 1280.0;
    static constexpr double kBoardHeight = 29500.0;
    static constexpr double kHalfWidth = 640.0;
    static constexpr double kTopDistance = 14700.0;
    static constexpr quint16 kPages = 50;
    // A hundredth of the board's width: the unit of legacy JSON positions.
    static constexpr double kPercent = 12.8;

    static double storedX(double x) { return (x + kHalfWidth) / kBoardWidth; }
    static double storedY(double y) { return (y + kTopDistance) / kBoardHeight; }
    // The stored fractions of the points as raw little-endian doubles, x
    // then y.
    static QByteArray pointBlock(const QVector<QPointF> &points);
    // Read from the header alone, so no picture is decoded to learn it;
    // (0, 0) for bytes that are no picture.
    static QSize statedPictureSize(const QByteArray &bytes);
    // The version-30 board: magic "edb", version 30, the page count and the
    // number of records, then the records.
    static QByteArray version30Board(quint16 pages, quint32 items, const QByteArray &records);
};
