/*
 * Forwards the controller's questions and orders to two objects it does not own, the scene and the
 * view, and tests that each is still there before the call. Name, content, skin and outgoing bytes
 * go through the scene; author ids, scale, selection and page turns go through the view and its
 * painter. The cursor manager is made and deleted here, while the stroke accelerator is made on
 * first request.
 */
#include "BoardViewHost.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/view/UtilsDrawCursorMngr.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"
#include "VyoPainterBase/view/utils/curveAcceleration/StrokeAccelerate.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"
#include "VyoPainterBase/viewbase/BoardViewHostFace.h"

namespace VyoPainterBase {

BoardViewHost::BoardViewHost(VyoGraphicsScene *scene, BoardViewHostFace *view)
    : m_scene(scene)
    , m_view(view)
    , m_cursorMngr(new UtilsDrawCursorMngr(view ? view->painter() : nullptr))
{
}

BoardViewHost::~BoardViewHost()
{
    // The guarded pointer reads null if the manager was deleted elsewhere before, and deleting
    // null does nothing.
    delete m_cursorMngr.data();
}

quint64 BoardViewHost::uid() const
{
    // The fallback of 0 looks the same to the caller as a view whose id is 0.
    return m_view ? m_view->getUid() : 0;
}

uchar BoardViewHost::groupId() const
{
    return m_view ? m_view->getGroupId() : 0;
}

uchar BoardViewHost::deviceCode() const
{
    return m_view ? m_view->getDeviceCode() : 0;
}

QString BoardViewHost::boardName() const
{
    return m_scene ? m_scene->getName() : QString();
}

int BoardViewHost::boardType() const
{
    return m_scene ? m_scene->getBoardType() : 0;
}

double BoardViewHost::stripWidth() const
{
    return m_view ? m_view->getPageWidth() : 0.0;
}

double BoardViewHost::stripHeight() const
{
    // The height of all pages stacked: 3 pages of 1080 give 3240. The product is formed in the
    // painter's own number types and converted afterwards.
    return m_view ? double(m_view->painter()->getPageNum() * m_view->painter()->getPageHeight()) : 0.0;
}

double BoardViewHost::xScale() const
{
    // A neutral 1 rather than 0, so that callers who multiply or divide by the scale keep finite
    // values.
    return m_view ? m_view->painter()->getXScale() : 1.0;
}

double BoardViewHost::yScale() const
{
    return m_view ? m_view->painter()->getYScale() : 1.0;
}

bool BoardViewHost::isHomeWork() const
{
    return m_view && m_view->isHomeWork();
}

bool BoardViewHost::isEmptyData() const
{
    // A missing view counts as empty, so the fallback here is true where isHomeWork answers false.
    return !m_view || m_view->isEmptyData();
}

void BoardViewHost::sendData(const QByteArray &bytes)
{
    if (m_scene)
        m_scene->sendData(bytes);
}

void BoardViewHost::sendToHost(const QByteArray &bytes)
{
    // Emitted as the painter's own signal, with its name, so whatever is connected to the painter
    // gets the bytes. sendData takes the other way, through the scene.
    if (m_view)
        emit m_view->painter()->sendIpcData(m_view->painter()->getName(), bytes);
}

void BoardViewHost::clearOperation()
{
    if (m_view)
        m_view->clearOperation();
}

void BoardViewHost::turnToPage(double page, bool animated)
{
    // The handler can be null while the view lives, so both are tested; without one the turn is
    // dropped silently.
    if (const QPointer<TurnPageHandler> pages = m_view ? m_view->getTurnPageHandler() : nullptr)
        pages->turnToPage(page, animated);
}

QList<QPointer<BaseItemData>> BoardViewHost::selectedItems() const
{
    // An empty list can mean that nothing is selected, that the control is not made yet or that
    // the view is gone.
    const BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr;
    return control ? control->getSelectedItems() : QList<QPointer<BaseItemData>>();
}

void BoardViewHost::removeFromSelection(const QList<VyoXUuid> &ids)
{
    if (BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr)
        control->removeItemsFromSelection(ids);
}

void BoardViewHost::refreshSelection(const QList<QPointer<BaseItemData>> &items)
{
    if (BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr)
        control->refreshSelection(items);
}

void BoardViewHost::setSelectedItems(const QList<QPointer<BaseItemData>> &items, bool update)
{
    if (BoardSelectionFace *control = m_view ? m_view->selectionFace() : nullptr)
        control->setSelectedItems(items, update);
}

QList<QGraphicsItem *> BoardViewHost::itemsIn(const QRectF &rect) const
{
    // Topmost item first. An item counts as soon as its shape touches the rectangle; it need not
    // lie inside.
    return m_scene ? m_scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder) : QList<QGraphicsItem *>();
}

QList<QGraphicsItem *> BoardViewHost::itemsIn(const QPainterPath &path) const
{
    return m_scene ? m_scene->items(path, Qt::IntersectsItemShape, Qt::DescendingOrder) : QList<QGraphicsItem *>();
}

QList<QGraphicsItem *> BoardViewHost::itemsAt(const QPoint &viewPoint) const
{
    // Takes a point in view coordinates, unlike the two lookups above, which work in scene
    // coordinates.
    return m_view ? m_view->painter()->items(viewPoint) : QList<QGraphicsItem *>();
}

bool BoardViewHost::isRepaintOff() const
{
    // In this mode QGraphicsView repaints nothing by itself when the scene changes, so a change
    // shows only after an explicit update such as updateViewport.
    return m_view && m_view->painter()->viewportUpdateMode() == QGraphicsView::NoViewportUpdate;
}

void BoardViewHost::repaintContent(const QRectF &area)
{
    if (!m_scene)
        return;
    // The view is told first, so it already knows the area when the repaint caused by the scene's
    // update arrives. A null rectangle makes QGraphicsScene repaint the whole scene.
    if (m_view)
        m_view->noteContentRepaint(area);
    m_scene->update(area);
}

void BoardViewHost::updateViewport()
{
    if (m_view)
        m_view->painter()->viewport()->update();
}

void BoardViewHost::announceChange(int itemCount)
{
    if (m_view && m_view->painter()->isDataModifiedNotice())
        emit m_view->painter()->dataModified(itemCount);
}

void BoardViewHost::removeSkinItem()
{
    if (m_scene)
        m_scene->removeSkinItem();
}

ItemDataSkin *BoardViewHost::skinItem() const
{
    return m_scene ? m_scene->getSkinItemData() : nullptr;
}

void BoardViewHost::setSkinItem(ItemDataSkin *skin)
{
    if (m_scene)
        m_scene->setSkinItem(skin);
}

void BoardViewHost::checkRemoteDataLoaded()
{
    if (m_scene)
        m_scene->checkRemoteDataLoaded();
}

void BoardViewHost::updatePenCursor(const VyoXUuid &commandId, const QPointF &scenePoint)
{
    if (m_cursorMngr)
        m_cursorMngr->updatePenCursor(commandId, scenePoint);
}

UtilsDrawCursorMngr *BoardViewHost::drawCursorMngr() const
{
    return m_cursorMngr;
}

BoardStrokeAcceleration *BoardViewHost::strokeAcceleration(QObject *owner)
{
    // The owner matters only to the call that creates the object; a later call with another owner
    // gets the same one. Once the object is deleted the guarded pointer turns null, and the next
    // call makes a new one.
    if (!m_strokeAccelerate)
        m_strokeAccelerate = StrokeAccelerate::create(interfaceMngr(), owner);
    return m_strokeAccelerate;
}

EraserIcon *BoardViewHost::createEraserIcon(const VyoXUuid &id, const QSizeF &size, QSvgRenderer *idleIcon,
                                            QSvgRenderer *activeIcon)
{
    // No reference to the icon is kept here. The painter handed over is null once the view is
    // gone.
    return new ItemViewEraser(painter(), id, size, idleIcon, activeIcon);
}

QPointer<VyoDataMngr> BoardViewHost::dataMngr() const
{
    return m_scene ? m_scene->getDataMngr() : QPointer<VyoDataMngr>();
}

QPointer<VyoInterfaceMngr> BoardViewHost::interfaceMngr() const
{
    return m_view ? m_view->getInterfaceMngr() : QPointer<VyoInterfaceMngr>();
}

BoardViewFace *BoardViewHost::viewFace() const
{
    // The raw pointer carries no life check, so it must not be stored past the current call; ask
    // again instead.
    return m_view.get();
}

QPointer<VyoPainter> BoardViewHost::painter() const
{
    return m_view ? m_view->painter() : nullptr;
}

QGraphicsScene *BoardViewHost::graphicsScene() const
{
    return m_scene.data();
}

QPointer<VyoGraphicsScene> BoardViewHost::scene() const
{
    return m_scene;
}

} // namespace VyoPainterBase
