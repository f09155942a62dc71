#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QVariant>

namespace VyoPainterBase {

// Usage events the board reports to its host. Only the codes the board sends
// are named.
enum VyoEventTrackType : int {
    // Handles: a recognised shape, or an item, resized by a corner.
    VyoEventShapeResize = 13,
    // A recognised shape dragged to size, or a pinch of the selection.
    VyoEventItemScale = 14,
    VyoEventItemResize = 15,
    // The selection turned by its rotate button.
    VyoEventRotate = 16,
    // Input: a rectangle band selected, a two-finger box selected, the
    // eraser and the eraser contact began or ended, a lasso selected.
    VyoEventBandSelected = 26,
    VyoEventBoxSelected = 27,
    // A recognised shape's gesture ended (dragged to size or not).
    VyoEventRecognizedShapeEnd = 28,
    VyoEventErase = 29,
    VyoEventContactErase = 30,
    VyoEventClearAll = 31,
    VyoEventDrawFinished = 33,
    // A stroke held still became a clean shape.
    VyoEventShapeRecognized = 34,
    VyoEventToolChanged = 36,
    VyoEventLassoSelected = 39,
    VyoEventLoadEdb = 3007,
    VyoEventLargeStroke = 3008,
};

// The host's hooks for the board: usage events, the cipher of board files and
// gzip of board data, each replaceable by a host subclass; and the picture
// helpers (orientation, size limits, fitting, avatars). The board's own
// object drops events and stores files in the clear. The hooks run on the
// caller's thread; the picture helpers on the GUI thread.
class VyoMix : public QObject
{
    Q_OBJECT

public:
    // The inflated size past which GZipUnCompress gives up (a small gzip
    // stream may claim gigabytes).
    static constexpr qint64 kDefaultMaxInflatedBytes = 256ll * 1024 * 1024;

    explicit VyoMix(QObject *parent = nullptr);

    virtual void trackEvent(VyoEventTrackType type, QMap<QString, QVariant> data);
    // The data unchanged.
    virtual QByteArray crypt(QByteArray data);
    // The file's bytes through crypt; empty when it cannot be read.
    virtual QByteArray cryptFile(QString path);
    // One gzip member of the data; empty for empty data.
    virtual QByteArray GZipCompress(QByteArray &data);
    // The data of the first gzip member; empty for empty, corrupt, cut or
    // non-gzip input and past maxInflatedBytes.
    virtual QByteArray GZipUnCompress(QByteArray &data);

    void setMaxInflatedBytes(qint64 bytes) { m_maxInflatedBytes = bytes; }
    qint64 maxInflatedBytes() const { return m_maxInflatedBytes; }

    // The size of (w, h) fitted into the box, never enlarged (integer steps:
    // 300 x 200 into 100 x 100 is 100 x 66).
    static QSize fitSize(const QSize &size, const QSize &box);
    // The pixmap shrunk into the box unless it fits strictly inside; an empty
    // box or a null pixmap gives it unchanged.
    static QPixmap scalePix(const QPixmap &pixmap, const QSize &box);
    // The pixmap flattened on the colour.
    static QPixmap backgroundAvatar(const QPixmap &pixmap, const QColor &color);
    // The avatar at the mask's size, flattened on white and cut to the mask's
    // opaque pixels.
    static void magicAvatar(QPixmap &avatar, const QPixmap &mask);
    // Null when the bytes do not decode; autoTransform applies the stored
    // orientation.
    static QPixmap loadFromData(QByteArray data, bool autoTransform);
    static QPixmap loadFromData(QByteArray data, QSize box, bool autoTransform);
    // Null for an empty box, without reading the file.
    static QPixmap loadFromPath(const QString &path, QSize box);
    static QPixmap loadFromPath(const QString &path);

private:
    qint64 m_maxInflatedBytes = kDefaultMaxInflatedBytes;
};

} // namespace VyoPainterBase
