#pragma once

#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <atomic>

namespace VyoPainterBase {

class BaseItemData;
class VyoController;
class VyoMix;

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

// The front of the board-file decoder: the container test, the body header
// of version 50 and the skin angle. One object serves one decoding, on the
// thread of its caller.
class VYOEDBDecodeHelp : public QObject
{
    Q_OBJECT

public:
    // What a file's container is.
    enum class Container {
        Version50,   // "edb" of version 50 or later, its body readable
        Older,       // another magic or an older version: the legacy front reads it
        Refused,     // a version-50 container whose body cannot be had
    };

    // Where the records start in a version-50 body, or why it is refused.
    struct BodyHeader
    {
        bool valid = false;
        int recordsOffset = 0;
        QString refusal;
    };

    explicit VYOEDBDecodeHelp(QPointer<VyoController> controller);

    // The container of the file; body receives the version-50 body,
    // inflated through the controller's host hook when it is compressed.
    // refusal says why a version-50 container is refused.
    Container examineContainer(const QByteArray &file, QByteArray &body, QString *refusal = nullptr) const;
    // True for a version-50 container whose body could be had.
    bool checkHeader(const QByteArray &file, QByteArray &body) const;
    // Fills header from a version-50 body: page count and size, item count,
    // application version, save time, colour, skin. A page count of 0, a page
    // size that is not a finite number above 0, or a field running past the
    // body refuses the body; header is then left as it was.
    static BodyHeader readBodyHeader(const QByteArray &body, VYOEdbFileHeader &header);
    // The skin rotation angle stored in a version-50 file; 0 without one.
    int getSkinImageAngle(QByteArray &file) const;

    void setDeferPictureStages(bool defer) { m_deferPictureStages = defer; }
    bool deferPictureStages() const { return m_deferPictureStages; }

private:
    VyoMix *hostHook() const;

    QPointer<VyoController> m_controller;
    bool m_deferPictureStages = true;
};

} // namespace VyoPainterBase
