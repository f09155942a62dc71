#pragma once

#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QPair>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// Board files made byte by byte from the format's tables, so a test or a
// fuzz seed can hold what no board writes: hostile counts, lengths, layouts
// and pictures.
namespace BoardFileBytes {

// A file decoded as the open-board operation decodes it, with every output.
struct Decoded
{
    bool whole = false;
    // The items the decoder counted as not read whole.
    int unread = 0;
    VyoPainterBase::EdbCommands commands;
    QList<VyoPainterBase::VyoXUuid> ids;
    QMap<VyoPainterBase::VyoXUuid, VyoPainterBase::VyoXUuid> pending;
    VyoPainterBase::VYOEdbFileHeader header;
    VyoPainterBase::EdbPictures pictures;
};
Decoded decode(VyoPainterBase::BoardControl &controller, const QByteArray &file,
               const VyoPainterBase::TransMatrix &transform = {});

// A version-50 file of one page of 1280 x 720 (or the layout given) around
// the record bytes.
QByteArray fileOfRecords(const QByteArray &records, quint16 itemCount = 1, float pageHeight = 720.0f,
                         float pageWidth = 1280.0f, quint16 pageCount = 1);
// One version-50 record: the prefix with the given length field and the
// payload.
QByteArray record(quint8 type, quint32 length, const QByteArray &payload, quint16 index = 0);
QByteArray withLength(quint8 type, const QByteArray &payload, quint16 index = 0);
QByteArray strokePayload(quint16 claimedPoints, const QVector<QPointF> &points);
QByteArray pressurePayload(float pressure);
QByteArray textPayload(float x, float y, const QByteArray &text);
// An embedded picture (kind 0) at (0.1, 0.1), a tenth of the page.
QByteArray picturePayload(const QByteArray &picture);
// A shape group of the given member record indices.
QByteArray groupPayload(const QVector<quint16> &members);

// A skin-info block (kind 10, source mode 3) at the place, in board units.
QByteArray skinBlock(quint16 angle,
                     const QByteArray &description = QByteArrayLiteral("{\"url\":\"https://example.invalid/skin.png\"}"),
                     const QRectF &place = QRectF(0, 0, 1, 1));

// The older versions, field by field as their tables give them. Points are
// stored fractions; a claimed count below 0 is the number of points given.
// Version 40: the header (page height before width, the application
// version's length 0xFFFFFFFF with nullVersion), the skin block and the
// records, each with its 62-byte prefix (a length below 0 is the record's
// own).
QByteArray version40File(const QByteArray &records, quint32 items, quint16 pages = 2, double height = 590,
                         double width = 1280, const QByteArray &skin = {}, bool nullVersion = false);
QByteArray record40(quint8 type, const QByteArray &payload, qint64 length = -1, double rotation = 0);
// Width, colour, dash, count, points (and the fill for closed shapes).
QByteArray points40(const QVector<QPointF> &points, qint64 claimed = -1, bool withFill = false);
QByteArray pressure40(const QVector<QPointF> &points, double pressure);
QByteArray text40(double x, double y, const QByteArray &text);
QByteArray picture40(double x, double y, double width, double height, const QByteArray &picture);
// Version 30 or 20: page count, item count, records (the head has rotation
// and the second double in version 30 only).
QByteArray version30File(quint16 version, quint16 pages, quint32 items, const QByteArray &records);
QByteArray head30(quint16 type, bool withRotation, double rotation = 0);
// Width, colour, count and the block of little-endian doubles (x, y, and
// the pressure when one is given).
QByteArray points30(const QVector<QPointF> &points, qint64 claimed = -1, double pressure = -1);
QByteArray text30(double x, double y, quint32 fontSize, const QByteArray &text);
QByteArray picture30(double x, double y, double xScale, double yScale, double width, double height,
                     const QByteArray &picture);
// Version 15: page count and item count, then each item's head (its
// position as doubles) and kind record; points as little-endian floats.
QByteArray version15File(quint16 pages, quint32 items, const QByteArray &records);
QByteArray head15(quint16 type, const QByteArray &id16, double x = 0, double y = 0);
QByteArray stroke15(const QVector<QPointF> &points, qint64 claimed = -1);
QByteArray text15(quint32 fontSize, const QByteArray &text);
QByteArray picture15(double xScale, double yScale, double displayScale, const QByteArray &picture);
// A legacy JSON board in Qt's binary JSON, of the items given.
QByteArray legacyJsonBoard(const QVariantList &items, int version = 13, int pages = 100);

// Items of a legacy JSON board (positions in hundredths of the width).
QVariantMap legacyJsonPoint(double x, double y);
QVariantMap legacyJsonText(double x, double y);
// From the origin (0, -50), pen width 3.
QVariantMap legacyJsonStroke(const QVector<QPointF> &points);
// At (0, -50), scales 1; vscale left out when invalid.
QVariantMap legacyJsonPicture(const QByteArray &png, const QVariant &vscale);
// Two points of a stroke, as stored fractions.
QVector<QPointF> olderTwoPoints();
// A board of each older version (40, 30, 20, 15, legacy JSON) holding every
// kind it can, by name.
QList<QPair<QString, QByteArray>> olderBoardSeeds();

// A file's bytes (empty when it cannot be read), and a file of the bytes.
QByteArray readBoardFile(const QString &path);
bool writeBoardFile(const QString &path, const QByteArray &bytes);

// A PNG chunk: length, type, data and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// A grey PNG of any size in a few kilobytes (one bit a pixel, every row
// alike), made without ever holding the picture.
QByteArray tinyPng(const QSize &size);

} // namespace BoardFileBytes
