/*
 * Puts a scene and a view behind the one interface the controller calls, and acts as its own
 * eraser icon factory. The scene is watched by a QPointer, the view by a BoardFaceLink, because
 * the view's face is not itself a QObject type. Either can disappear first, and the methods then
 * fall back to neutral answers.
 */
#pragma once

#include "VyoPainterBase/controller/BoardHost.h"
#include "VyoPainterBase/controller/EraserIconFactory.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QPointer>

class BoardViewHostTestAccess;

namespace VyoPainterBase {

class BoardViewHostFace;
class StrokeAccelerate;
class UtilsDrawCursorMngr;

// The board's widget and scene as the controller's host: answers from
// either, or as an empty board once one is gone. Holds the remote authors'
// pencils and the stroke acceleration bridge, and makes the eraser icons.
// Interface thread only.
class BoardViewHost : public BoardHost, public EraserIconFactory
{
public:
    // Neither pointer is owned and both may be null. The view's object must derive from QObject:
    // BoardFaceLink finds it by dynamic_cast and treats a face without one as gone from the start.
    BoardViewHost(VyoGraphicsScene *scene, BoardViewHostFace *view);
    // Deletes the cursor manager if it still exists; the scene, the view and the stroke
    // accelerator are left alone.
    ~BoardViewHost() override;

    quint64 uid() const override;
    uchar groupId() const override;
    uchar deviceCode() const override;
    QString boardName() const override;
    int boardType() const override;
    double stripWidth() const override;
    double stripHeight() const override;
    double xScale() const override;
    double yScale() const override;
    bool isHomeWork() const override;
    bool isEmptyData() const override;

    void sendData(const QByteArray &bytes) override;
    void sendToHost(const QByteArray &bytes) override;
    void clearOperation() override;
    void turnToPage(double page, bool animated) override;

    QList<QPointer<BaseItemData>> selectedItems() const override;
    void removeFromSelection(const QList<VyoXUuid> &ids) override;
    void refreshSelection(const QList<QPointer<BaseItemData>> &items) override;
    void setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update) override;

    QList<QGraphicsItem *> itemsIn(const QRectF &rect) const override;
    QList<QGraphicsItem *> itemsIn(const QPainterPath &path) const override;
    QList<QGraphicsItem *> itemsAt(const QPoint &viewPoint) const override;

    bool isRepaintOff() const override;
    void repaintContent(const QRectF &area) override;
    void updateViewport() override;
    void announceChange(int itemCount) override;

    void removeSkinItem() override;
    ItemDataSkin *skinItem() const override;
    void setSkinItem(ItemDataSkin *skin) override;
    void checkRemoteDataLoaded() override;

    void updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint) override;
    BoardStrokeAcceleration *strokeAcceleration(QObject *owner) override;
    UtilsDrawCursorMngr *drawCursorMngr() const override;
    // The reference is to this object, so it is valid exactly as long as the host is.
    EraserIconFactory &eraserIcons() override { return *this; }
    EraserIcon *createEraserIcon(const VyoXUuid &id, const QSizeF &size, QSvgRenderer *idleIcon,
                                 QSvgRenderer *activeIcon) override;

    QPointer<VyoDataMngr> dataMngr() const override;
    QPointer<VyoInterfaceMngr> interfaceMngr() const override;
    BoardViewFace *viewFace() const override;
    QPointer<VyoPainter> painter() const override;
    QGraphicsScene *graphicsScene() const override;
    QPointer<VyoGraphicsScene> scene() const override;

private:
    // The leading :: names the class declared outside the namespace. Without it the friend would
    // be a different class inside VyoPainterBase.
    friend class ::BoardViewHostTestAccess;

    QPointer<VyoGraphicsScene> m_scene;
    BoardFaceLink<BoardViewHostFace> m_view;
    // Owned, yet guarded, so that drawCursorMngr answers null after a deletion elsewhere.
    QPointer<UtilsDrawCursorMngr> m_cursorMngr;
    // Not deleted by this class; null until strokeAcceleration is first called.
    QPointer<StrokeAccelerate> m_strokeAccelerate;
};

} // namespace VyoPainterBase
