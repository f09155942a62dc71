#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/draw/DrawMediaBody.h"
#include "VyoPainterBase/datatype/BezierStrokeParam.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QColor>
#include <QSize>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;
class BoardViewFace;
class VyoPixmapHelper;

// Creates a board item and grows it while the pen moves (type 71): one begin
// command (stage 0) with everything the item needs, move commands (stage 1)
// with what grew, one end command (stage 2), all under the gesture's command
// id. Later stages fold into the held begin command (mergeFrom) and run
// again. The command never owns its item or its controller.
class CommandDraw : public CommandBase
{
    Q_OBJECT

public:
    // A move body of more points is not read.
    static constexpr quint32 kMaxWirePoints = 100000;
    // Received strokes and shapes keep widths within 1..kMaxStrokeWidth.
    static constexpr int kMaxStrokeWidth = 50;

    explicit CommandDraw(const VyoXUuid &id);

    void initBegin(int itemType, const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, int width,
                   const QColor &color, const QVector<qreal> &dashPattern, bool polylineFlag);
    void initPoints(const VyoXUuid &itemId, int itemType, const QVector<VyoXTabletPoint> &points);
    void initEnd(const VyoXUuid &itemId, int itemType, const QString &text);
    void initText(const VyoXUuid &itemId, const QString &text);
    // A code picture: the code travels as a big-endian qint16.
    void initPixmap(const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, quint8 code, const QSize &size);
    // A picture's begin stage with its bytes (kind 0) or its reference
    // (kind 10); the size in board units.
    void initPixmapBegin(const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, double width,
                         double height, quint8 kind, const QByteArray &pictureData, const QByteArray &originData);
    // A picture's content stage: the helper's address when it is to be sent
    // by address and has one, else its bytes.
    void initPixmapContent(const VyoXUuid &itemId, const VyoPixmapHelper *helper);
    // Audio (211) and video (212) items; the stage stays as it is.
    void initFull(int itemType, const QPointF &position, const VyoXUuid &itemId, int zValue, double width,
                  double height, quint32 mediaValue, const QByteArray &mediaData, quint8 mediaFlag,
                  quint8 mediaSourceKind, const QByteArray &mediaExtra);
    void setBezierParam(const VYOBezierConfig &config);
    void setKeyboardModifiers(Qt::KeyboardModifiers modifiers);
    void setUnconfirmed(bool unconfirmed) { m_unconfirmed = unconfirmed; }
    bool isUnconfirmed() const { return m_unconfirmed; }
    void setFillColorValue(const RgbaColor &fill) { m_fillColor = fill; }
    void setRotation(double degrees) { m_rotation = degrees; }
    void setLockState(quint32 lockState) { m_lockState = lockState; }
    void setArcGeometry(double radius, double startAngle, double endAngle, bool direction, bool arcVisible,
                        bool radiiVisible);

    VyoXUuid getItemId() const { return m_itemId; }
    int getItemType() const { return m_itemType; }
    int getPointCount() const { return m_points.size(); }
    QVector<VyoXTabletPoint> getPoints() const { return m_points; }
    int getWidth() const { return m_width; }
    QVector<qreal> getDashPattern() const { return m_dashPattern; }
    QByteArray getText() const { return m_text; }
    BezierStrokeParam getBezierParam() const { return m_bezierParam; }
    QPointer<BaseItemData> getItem() const { return m_item; }
    // Bit 2 of the lock state: no distance-pressure item, no stored
    // smoothing.
    bool isPlainStroke() const;

    bool canMergeWith(const std::shared_ptr<CommandBase> &next) const override;
    bool canExecute() const override;
    // A batch that takes the drawn item off the board (undo) or puts the
    // same object back (redo).
    std::shared_ptr<CommandBase> createRedoUndoCommand(bool undo) override;
    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;
    QList<QPointer<BaseItemData>> heldItems() const override { return {m_item}; }
    void markDirty() override;

    // The item for the command's item id: the one on the board, or a new
    // one filled from this begin command (fresh is then set).
    BaseItemData *createItemData(QPointer<BoardControl> controller, bool *fresh = nullptr);
    BaseItemData *newItemData(BoardViewFace *view, int itemType, const VyoXUuid &itemId, int zValue, int width,
                              const QColor &color, const QVector<qreal> &dashPattern);
    void applyToItem(QPointer<BoardControl> controller, QPointer<BaseItemData> item);

    // The picture reference of draw commands:
    // {"bbImage":{"isFullUrl":"1","url":"..."}}.
    static QByteArray pictureReference(const QString &url, bool fullUrl);
    // "0", empty or missing is not full; text that is no object reads as
    // an object without keys.
    static void readPictureReference(const QByteArray &reference, QString *url, bool *fullUrl);

    // The item types drawn from their samples: strokes and outlined shapes.
    static bool isPointType(int itemType);

private:
    static bool isBoundedWidthType(int itemType);
    void writeBegin(QDataStream &out) const;
    void writeMove(QDataStream &out) const;
    void writeDash(QDataStream &out) const;
    void readBegin(QDataStream &in);
    void readMove(QDataStream &in);
    void readDash(QDataStream &in);
    void readSmoothing(QDataStream &in, bool pressure);
    BaseItemData *itemOrLookup() const;
    void showOwnerMarker(bool smallBatch, bool remote);

    BezierStrokeParam m_bezierParam;
    QPointer<BoardControl> m_controller;
    bool m_unconfirmed = false;
    QPointer<BaseItemData> m_item;
    Qt::KeyboardModifiers m_modifiers;
    QByteArray m_text;
    bool m_controlFlag = false;
    QVector<VyoXTabletPoint> m_points;
    quint8 m_itemType = 0;
    quint8 m_itemRecordVersion = kFormatVersion;
    VyoXUuid m_itemId;
    int m_zValue = 0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_rotation = 0.0;
    quint32 m_lockState = 0;
    bool m_polylineFlag = true;
    int m_width = 0;
    RgbaColor m_color;
    RgbaColor m_fillColor;
    QVector<qreal> m_dashPattern;
    double m_arcRadius = 0.0;
    double m_arcStartAngle = 0.0;
    double m_arcEndAngle = 0.0;
    bool m_arcDirection = false;
    bool m_arcVisible = false;
    bool m_radiiVisible = false;
    DrawMediaBody m_media;
};

} // namespace VyoPainterBase
