#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QPointer>
#include <QString>

class QByteArray;
class QGraphicsItem;
class QGraphicsScene;
class QObject;
class QPainterPath;
class QPoint;
class QPointF;
class QRectF;

namespace VyoPainterBase {

class BaseItemData;
class BoardStrokeAcceleration;
class BoardViewFace;
class EraserIconFactory;
class ItemDataSkin;
class VyoDataMngr;
class VyoGraphicsScene;
class VyoInterfaceMngr;
class VyoPainter;
class UtilsDrawCursorMngr;

// The board's widget and scene as its controller reaches them: the author
// and the page strip, where commands leave, the page turns, the selection,
// the items under an area, repaints, the skin and the parts the widget and
// scene hold. The widget side implements it and hands it to the controller,
// which owns it. A board without a widget or scene answers as an empty
// board (ids 0, no items, nothing sent). Interface thread only.
class BoardHost
{
public:
    virtual ~BoardHost() = default;

    // The author of this board's commands.
    virtual quint64 uid() const = 0;
    virtual uchar groupId() const = 0;
    virtual uchar deviceCode() const = 0;
    // The name and kind the scene holds.
    virtual QString boardName() const = 0;
    virtual int boardType() const = 0;
    // One page wide; all pages high.
    virtual double stripWidth() const = 0;
    virtual double stripHeight() const = 0;
    // The widget's scales; 1 without one.
    virtual double xScale() const = 0;
    virtual double yScale() const = 0;
    virtual bool isHomeWork() const = 0;
    virtual bool isEmptyData() const = 0;

    // A block of commands out through the scene.
    virtual void sendData(const QByteArray &bytes) = 0;
    // A block of this board's user's own commands to the host.
    virtual void sendToHost(const QByteArray &bytes) = 0;
    // Ends the widget's running gesture.
    virtual void clearOperation() = 0;
    virtual void turnToPage(double page, bool animated) = 0;

    virtual QList<QPointer<BaseItemData>> selectedItems() const = 0;
    virtual void removeFromSelection(const QList<VyoXUuid> &ids) = 0;
    virtual void refreshSelection(const QList<QPointer<BaseItemData>> &items) = 0;
    virtual void setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update) = 0;

    // The scene's items meeting the area, topmost first.
    virtual QList<QGraphicsItem *> itemsIn(const QRectF &rect) const = 0;
    virtual QList<QGraphicsItem *> itemsIn(const QPainterPath &path) const = 0;
    // The widget's items under its point.
    virtual QList<QGraphicsItem *> itemsAt(const QPoint &viewPoint) const = 0;

    // While the widget's updates are off (a bulk replay).
    virtual bool isRepaintOff() const = 0;
    // The content in the scene area is painted again.
    virtual void repaintContent(const QRectF &area) = 0;
    virtual void updateViewport() = 0;
    // Tells a widget that asks for it that the content changed.
    virtual void announceChange(int itemCount) = 0;

    virtual void removeSkinItem() = 0;
    virtual ItemDataSkin *skinItem() const = 0;
    virtual void setSkinItem(ItemDataSkin *skin) = 0;
    virtual void checkRemoteDataLoaded() = 0;

    // The remote author's pencil follows the stroke to the scene point.
    virtual void updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint) = 0;
    // The stroke acceleration, made on first call (owned by owner) where the
    // host's services give acceleration settings; null otherwise.
    virtual BoardStrokeAcceleration *strokeAcceleration(QObject *owner) = 0;
    // The remote authors' pencils the widget shows; null without a widget.
    virtual UtilsDrawCursorMngr *drawCursorMngr() const = 0;
    // Makes the eraser manager's icons; lives as long as the host.
    virtual EraserIconFactory &eraserIcons() = 0;

    virtual QPointer<VyoDataMngr> dataMngr() const = 0;
    virtual QPointer<VyoInterfaceMngr> interfaceMngr() const = 0;
    virtual BoardViewFace *viewFace() const = 0;
    virtual QPointer<VyoPainter> painter() const = 0;
    virtual QGraphicsScene *graphicsScene() const = 0;
    virtual QPointer<VyoGraphicsScene> scene() const = 0;
};

} // namespace VyoPainterBase
