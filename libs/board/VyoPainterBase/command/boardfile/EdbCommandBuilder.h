#pragma once

#include "VyoPainterBase/datatype/BezierStrokeParam.h"
#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QVector>

#include <memory>

namespace VyoPainterBase {

class CommandBase;
class VYOEdbFileHeader;
class BoardControl;
class VyoPixmapHelper;

using EdbCommands = QVector<std::shared_ptr<CommandBase>>;
using EdbPictures = QMap<VyoXUuid, QPointer<VyoPixmapHelper>>;

// What a picture record of any file version hands to the picture builder.
struct EdbPictureRecord
{
    VyoXUuid itemId;
    VyoXUuid commandId;
    int z = 0;
    quint32 lockFlags = 0;
    float rotation = 0.0f;
    // Board position (offsets applied) and display size.
    QPointF position;
    QPointF size;
    quint8 kind = 0;
    QByteArray data;
    QByteArray original;
};

// Turns what a board-file record holds, whatever the file's version, into
// the board commands that re-create its item: strokes and shapes (a standard
// shape as a recognised shape), texts, pictures, audio and the skin, with
// fresh command ids from the controller. It also keeps the file's picture
// budget: every picture's size is read from its header before anything is
// decoded, and one above the board's bound, or one that would take the
// pictures of the file together above theirs, is refused. One object per
// decoding, on its caller's thread.
class EdbCommandBuilder
{
public:
    // Without a controller nothing is built.
    EdbCommandBuilder(QPointer<BoardControl> controller, bool deferPictureStages);

    QString boardName() const { return m_boardName; }
    static bool isStandardShape(int type);
    static QPointF rotatePoint(const QPointF &point, const QPointF &centre, double degrees);

    std::shared_ptr<CommandBase> makeCommand(int type, const VyoXUuid &commandId) const;
    std::shared_ptr<CommandBase> createSkinCmd(const VYOEdbFileHeader &header, const VyoXUuid &commandId) const;
    EdbCommands buildStrokeCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                    const QVector<VyoXTabletPoint> &samples, int z, int penWidth,
                                    const RgbaColor &colour, const RgbaColor &fill, const QVector<qreal> &dash,
                                    double rotation, quint32 lockFlags, bool beginFlag) const;
    // Smoothing parameters apply on boards that draw distance-pressure strokes.
    EdbCommands buildSmoothStrokeCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                          const QVector<VyoXTabletPoint> &samples, int z, int penWidth,
                                          const RgbaColor &colour, const QVector<qreal> &dash,
                                          const BezierStrokeParam &smoothing, double rotation,
                                          quint32 lockFlags) const;
    // A rectangle, circle, ellipse, straight line or triangle as the
    // drawing of a recognised shape and its shape description.
    EdbCommands buildShapeCommands(const VyoXUuid &itemId, int type, const QVector<VyoXTabletPoint> &samples, int z,
                                   int penWidth, const RgbaColor &colour, const RgbaColor &fill,
                                   const QVector<qreal> &dash, double rotation, quint32 lockFlags) const;
    EdbCommands buildTextCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, const QPointF &position, int z,
                                  int fontSize, const RgbaColor &colour, const QString &text, double rotation,
                                  quint32 lockFlags) const;
    EdbCommands buildMediaCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                   const QPointF &position, int z, const QPointF &size, quint32 value,
                                   const QByteArray &data, quint8 first, quint8 second,
                                   const QByteArray &source) const;
    // A stamp (kind 4), local (0) or cloud (10) picture; other kinds build
    // nothing. A local or cloud picture enters both maps. False when the
    // budget refuses it: nothing is decoded or built then.
    bool buildPictureCommands(const EdbPictureRecord &picture, EdbCommands &commands,
                              QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures);

    // Pixels of the pictures admitted so far.
    qint64 picturePixels() const { return m_picturePixels; }

private:
    // Counts the pictures' stated pixels against the bounds; bytes whose
    // header states no size are refused too.
    bool admitPictureBytes(const QByteArray &bytes);

    QPointer<BoardControl> m_controller;
    QString m_boardName;
    bool m_supportsSmoothing = false;
    bool m_deferPictureStages = true;
    qint64 m_picturePixels = 0;
};

} // namespace VyoPainterBase
