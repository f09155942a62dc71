#pragma once

#include "VyoPainterBase/model/utils/VYOEDBDecodeHelp.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVector>

// Board files made byte by byte from the format's tables, so a test or a
// fuzz seed can hold what no board writes: hostile counts, lengths, layouts
// and pictures.
namespace BoardFileBytes {

// A file decoded as the open-board operation decodes it, with every output.
struct Decoded
{
    bool whole = false;
    VyoPainterBase::EdbCommands commands;
    QList<VyoPainterBase::VyoXUuid> ids;
    QMap<VyoPainterBase::VyoXUuid, VyoPainterBase::VyoXUuid> pending;
    VyoPainterBase::VYOEdbFileHeader header;
    VyoPainterBase::EdbPictures pictures;
};
Decoded decode(VyoPainterBase::VyoController &controller, const QByteArray &file,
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

// A file's bytes (empty when it cannot be read), and a file of the bytes.
QByteArray readBoardFile(const QString &path);
bool writeBoardFile(const QString &path, const QByteArray &bytes);

// A PNG chunk: length, type, data and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// A grey PNG of any size in a few kilobytes (one bit a pixel, every row
// alike), made without ever holding the picture.
QByteArray tinyPng(const QSize &size);

} // namespace BoardFileBytes
