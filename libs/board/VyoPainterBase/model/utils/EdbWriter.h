#pragma once

#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <atomic>

namespace VyoPainterBase {

class BaseItemData;
class VyoMix;

// The container every version-50 board file starts with, which the writer
// writes and the decoder checks.
class EdbWriter
{
public:
    static constexpr quint16 kWrittenVersion = 50;
    // Magic length, magic "edb" with its zero, version, compressed flag.
    static constexpr int kMagicFieldSize = 4;
    static constexpr int kVersionAndFlagSize = 3;
    static constexpr char kMagic[] = "edb";
};

// Handed unchanged to every item's record writer: 0 for file saves and the
// autosave, 3 for the classroom clipboard (cloud pictures as references).
enum ShapeSaveFlag : int { ShapeSaveFile = 0, ShapeSaveClassroomClipboard = 3 };

// The complete version-50 board file of the items, in list order: container,
// body header, records; the body gzipped through mix when it is alive. Empty
// when abort is set while writing (read once per entry; another thread may
// set it). bounds receives the union of the live items' rectangles. The item
// count counts every entry, at most 65535 (the field's width); the records
// hold every live item whatever that count says. On the thread that owns
// the items.
QByteArray writeEdb(VYOEdbFileHeader header, QList<QPointer<BaseItemData>> items, ShapeSaveFlag flag,
                    QRectF &bounds, QPointer<VyoMix> mix, const std::atomic<bool> &abort);
// The two halves of writeEdb: the version-50 body of the items (empty when
// aborted), and the container around a body, gzipped through mix when it is
// alive. The body on the thread that owns the items, the container on any.
QByteArray writeEdbBody(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items,
                        ShapeSaveFlag flag, QRectF &bounds, const std::atomic<bool> &abort);
QByteArray wrapEdbBody(QByteArray body, VyoMix *mix);

} // namespace VyoPainterBase
