/*
 * Carries eraser gestures from first to last command: an icon follows the pen, touched items show
 * a preview of the cut, and the end settles it. Gestures made on this board and those from
 * elsewhere run through separate tables keyed by the command id's text, while icons and touched
 * items share one table each. A local end cuts the items through a batch record; a remote end only
 * takes the preview back. Page turns, gesture timeouts, the end of a replay and a full clear each
 * tidy the same tables.
 */
#include "VyoEraserMngr.h"

#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/controller/EraserIcon.h"
#include "VyoPainterBase/controller/EraserIconFactory.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataBatchData.h"

#include <QGraphicsScene>
#include <QSvgRenderer>
#include <QtDebug>

namespace VyoPainterBase {

VyoEraserMngr::VyoEraserMngr(QGraphicsScene *scene, BoardControl *controller, QPointer<VyoPainter> view,
                             EraserIconFactory &icons, const VyoXUuid &outlineId)
    : m_scene(scene)
    , m_view(view)
    , m_controller(controller)
    , m_iconFactory(icons)
    , m_outlineId(outlineId)
{
    if (m_view)
        connect(m_view, &VyoPainter::currentPageChanged, this, &VyoEraserMngr::onCurrentPageChanged);
}

VyoEraserMngr::~VyoEraserMngr()
{
    // The icons were built on the two renderers, so they are deleted before them.
    clear();
    delete m_idleRenderer.data();
    delete m_activeRenderer.data();
}

void VyoEraserMngr::addCmdEraser(const std::shared_ptr<CommandEraser> &command, bool isLocal)
{
    if (!command)
        return;
    if (isLocal)
        addLocal(command);
    else
        addRemote(command);
}

// The first command opens the gesture, and later ones extend the stored one. The entry stays in
// m_localErasers after the end, because addRemote needs it to recognise the echo and removes it
// there.
void VyoEraserMngr::addLocal(const std::shared_ptr<CommandEraser> &command)
{
    const QString id = command->getId().toString();
    const std::shared_ptr<CommandEraser> stored = m_localErasers.value(id);
    if (!stored) {
        // A gesture must open with its begin stage. A stray move or end is neither stored nor
        // sent.
        if (command->getStage() != kGestureBegin) {
            qInfo() << "eraser command is error -- local";
            return;
        }
        EraserIcon *icon = newIcon(command);
        icon->setEraseState(command->getEraseState());
        if (command->getEraseState())
            preErase(command);
        dirty(icon->sceneBoundingRect());
        m_localErasers.insert(id, command);
        m_icons.insert(id, icon);
        // Kept in view coordinates, so that a page turn can put the icon back under the same point
        // of the screen.
        if (m_view)
            m_iconPositions.insert(id, m_view->mapFromScene(command->lastPoint()));
        sendLocalEraser(command);
        return;
    }
    // Joined before the stage is looked at, so the closing cut also has the end command's stretch
    // of the trail.
    stored->appendTrail(command);
    if (command->getStage() == kGestureEnd) {
        const QList<QPointer<BaseItemData>> touched = m_preErased.take(id);
        // An end whose releasing point was not confirmed (a cancelled
        // stroke) clears the cut: the touched items come back whole.
        if (stored->isErasePath() && command->isErasePath())
            eraseItemsByPath(touched, stored->buildPath());
        else
            restoreItems(touched);
        deleteIcon(id);
    } else {
        // The stored command takes over the newest state: with 0 the icon only moves, otherwise
        // the items under the trail are previewed too.
        stored->setEraseState(command->getEraseState());
        if (stored->getEraseState())
            preErase(stored);
        if (EraserIcon *icon = m_icons.value(id)) {
            icon->setEraseState(stored->getEraseState());
            moveIcon(icon, command->lastPoint());
            if (m_view)
                m_iconPositions.insert(id, m_view->mapFromScene(command->lastPoint()));
        }
    }
    // An end that cuts has already run its batch record by now, so the record goes ahead of the
    // end command.
    sendLocalEraser(command);
}

void VyoEraserMngr::addRemote(const std::shared_ptr<CommandEraser> &command)
{
    const QString id = command->getId().toString();
    if (m_localErasers.contains(id)) {
        // The echo of an own gesture: the board shows it already.
        if (command->getStage() == kGestureEnd)
            m_localErasers.remove(id);
        return;
    }
    const std::shared_ptr<CommandEraser> stored = m_remoteErasers.value(id);
    if (!stored) {
        // An end without a known gesture has no icon, tip or preview to take back. Any other stage
        // opens one, so a gesture joined midway is still shown.
        if (command->getStage() == kGestureEnd)
            return;
        command->setEraseState(1);
        if (BoardViewFace *board = nameBoard())
            board->showNickName(command->getId(), nickNamePosition(command));
        EraserIcon *icon = newIcon(command);
        icon->setEraseState(1);
        preErase(command);
        dirty(icon->sceneBoundingRect());
        m_remoteErasers.insert(id, command);
        // No view position is stored for a remote icon, so a page turn leaves it at its place in
        // the scene.
        m_icons.insert(id, icon);
        return;
    }
    if (command->getStage() == kGestureEnd) {
        if (BoardViewFace *board = nameBoard())
            board->hideNickName(command->getId());
        // Nothing is cut here: the touched items return to their whole outline.
        cancelPreErase(id);
        deleteIcon(id);
        m_remoteErasers.remove(id);
        return;
    }
    stored->appendTrail(command);
    if (BoardViewFace *board = nameBoard())
        board->showNickName(stored->getId(), nickNamePosition(stored));
    preErase(stored);
    if (EraserIcon *icon = m_icons.value(id)) {
        icon->setEraseState(1);
        moveIcon(icon, command->lastPoint());
    }
}

// The caller must enter the icon in m_icons, since that table is how icons are later found and
// deleted.
EraserIcon *VyoEraserMngr::newIcon(const std::shared_ptr<CommandEraser> &command)
{
    EraserIcon *icon = createEraserView(command->getId(), command->getEraserSize());
    icon->setPos(command->lastPoint());
    if (m_scene)
        m_scene->addItem(icon);
    return icon;
}

// Both the old and the new place are marked; without the first, the icon's former picture could
// stay on the screen.
void VyoEraserMngr::moveIcon(EraserIcon *icon, const QPointF &point)
{
    dirty(icon->sceneBoundingRect());
    icon->setPos(point);
    dirty(icon->sceneBoundingRect());
}

void VyoEraserMngr::deleteIcon(const QString &id)
{
    m_iconPositions.remove(id);
    const QPointer<EraserIcon> icon = m_icons.take(id);
    if (!icon)
        return;
    // The area is read while the icon still exists and has its place in the scene.
    dirty(icon->sceneBoundingRect());
    if (icon->scene())
        icon->scene()->removeItem(icon);
    delete icon.data();
}

void VyoEraserMngr::updateOutline(const QSizeF &size, const QPointF &position)
{
    if (!m_controller)
        return;
    if (!m_outline) {
        if (!m_scene)
            return;
        m_outline = createEraserView(m_outlineId, size);
        m_scene->addItem(m_outline);
    }
    dirty(m_outline->sceneBoundingRect());
    // A position of (0, 0) counts as null and leaves the outline where it is, so a caller can
    // change the size alone.
    if (!position.isNull())
        m_outline->setPos(position);
    // A width or height of 0 or less hides the outline, for example 0 x 96.
    m_outline->setVisible(!size.isEmpty());
    m_outline->setEraserSize(size);
    dirty(m_outline->sceneBoundingRect());
    m_controller->flushDirtyRect();
}

EraserIcon *VyoEraserMngr::createEraserView(const VyoXUuid &id, const QSizeF &size)
{
    return m_iconFactory.createEraserIcon(id, size, idleRenderer(), activeRenderer());
}

void VyoEraserMngr::setEraserIconSvg(const QString &idleFile, const QString &activeFile)
{
    // An existing renderer is loaded anew rather than replaced, so pointers handed to earlier
    // icons stay valid.
    if (!m_idleRenderer)
        m_idleRenderer = new QSvgRenderer;
    if (!m_activeRenderer)
        m_activeRenderer = new QSvgRenderer;
    if (!m_idleRenderer->load(idleFile))
        qInfo() << "eraser icon not loaded" << idleFile;
    if (!m_activeRenderer->load(activeFile))
        qInfo() << "eraser icon not loaded" << activeFile;
}

QSvgRenderer *VyoEraserMngr::idleRenderer()
{
    if (!m_idleRenderer)
        m_idleRenderer = new QSvgRenderer(QStringLiteral(":/images/eraseridle.svg"));
    return m_idleRenderer;
}

QSvgRenderer *VyoEraserMngr::activeRenderer()
{
    if (!m_activeRenderer)
        m_activeRenderer = new QSvgRenderer(QStringLiteral(":/images/eraser.svg"));
    return m_activeRenderer;
}

// Marks what the gesture would erase without changing the board's set of items. The touched list
// kept per gesture is what the end later cuts or restores.
void VyoEraserMngr::preErase(const std::shared_ptr<CommandEraser> &command)
{
    const QPointer<VyoDataMngr> dataMngr = m_controller ? m_controller->getDataMngr() : nullptr;
    if (!dataMngr)
        return;
    const QPainterPath step = command->getPath();
    // This reference points into the hash, so nothing in the loop may add an entry to m_preErased.
    // The entry is made even when no item is hit; taking it later just gives an empty list.
    QList<QPointer<BaseItemData>> &touched = m_preErased[command->getId().toString()];
    for (const QPointer<BaseItemData> &item : dataMngr->getItemsInPath(step)) {
        if (!item || item->isLocked() || !item->isModified())
            continue;
        // Cache use is switched on once per item and gesture, while every step that meets the item
        // is added to its path.
        if (!touched.contains(item)) {
            touched.append(item);
            item->setUseCache(true);
            // The query meets strokes, shapes and texts only: pictures and
            // the other kinds are never touched.
            dirty(item->boundingRect());
        }
        item->unitePath(step);
    }
}

void VyoEraserMngr::cancelPreErase(const QString &id)
{
    const QList<QPointer<BaseItemData>> touched = m_preErased.take(id);
    for (const QPointer<BaseItemData> &item : touched) {
        if (!item)
            continue;
        item->setUseCache(false);
        item->rebuildPath();
        dirty(item->boundingRect());
    }
}

void VyoEraserMngr::restoreItem(BaseItemData *item)
{
    item->setUseCache(false);
    item->rebuildPath();
    // The rectangle is marked for repaint before it is cleared.
    dirty(item->getBoundingRect());
    item->clearBoundingRect();
}

void VyoEraserMngr::restoreItems(const QList<QPointer<BaseItemData>> &items)
{
    for (const QPointer<BaseItemData> &item : items) {
        if (item)
            restoreItem(item);
    }
}

// Turns the preview into a real change. All items go into one record: if one stroke is split in
// two and another is wiped out, it holds two erased ids and two pieces.
void VyoEraserMngr::eraseItemsByPath(const QList<QPointer<BaseItemData>> &items, const QPainterPath &path)
{
    if (!m_controller)
        return;
    QList<QPointer<BaseItemData>> pieces;
    QList<VyoXUuid> erasedIds;
    for (const QPointer<BaseItemData> &item : items) {
        // An item locked since the preview keeps its outline.
        if (!item || item->isLocked())
            continue;
        // The preview is undone first, so the cut works on the whole outline and not on one
        // already reduced.
        restoreItem(item);
        bool erased = false;
        pieces += item->eraseByPath(m_controller.data(), path, erased);
        if (erased)
            erasedIds.append(item->getId());
    }
    if (erasedIds.isEmpty() && pieces.isEmpty())
        return;
    OperateDataBatchData record(m_controller->nextOperateId());
    record.setBatch(erasedIds, pieces);
    m_controller->executeOperate(record);
    // The batch put copies of the pieces on the board through its commands.
    for (const QPointer<BaseItemData> &piece : qAsConst(pieces)) {
        // A piece the board holds as this very object is kept; any other is deleted here. The
        // controller is checked again because running the record may have ended it.
        if (piece && (!m_controller || m_controller->getItemData(piece->getId()) != piece))
            delete piece.data();
    }
}

QPoint VyoEraserMngr::nickNamePosition(const std::shared_ptr<CommandEraser> &command) const
{
    if (!m_view)
        return QPoint(0, 0);
    const QPoint p = m_view->mapFromScene(command->lastPoint());
    const QSizeF size = command->getEraserSize();
    // Half the scaled eraser size right of and below the last point: a view point of (100, 200), a
    // 64 x 96 eraser and scales of 0.5 give (116, 224).
    return QPoint(int(p.x() + size.width() * m_view->getXScale() / 2.0),
                  int(p.y() + size.height() * m_view->getYScale() / 2.0));
}

void VyoEraserMngr::sendLocalEraser(const std::shared_ptr<CommandEraser> &command)
{
    if (command->needSync() && m_controller)
        m_controller->sendEncoded(command);
}

void VyoEraserMngr::dirty(const QRectF &rect)
{
    if (m_controller)
        m_controller->addDirtyRect(rect);
}

BoardViewFace *VyoEraserMngr::nameBoard() const
{
    return m_view && m_controller ? m_controller->getViewFace() : nullptr;
}

void VyoEraserMngr::onCurrentPageChanged(double page)
{
    if (!m_view)
        return;
    // The turn starts now; the icons go where their screen point will be
    // once the window reaches the page.
    const QPointF ahead(0.0, (page - m_view->getCurrentPageIndex()) * m_view->getPageHeight());
    for (auto entry = m_iconPositions.cbegin(); entry != m_iconPositions.cend(); ++entry) {
        if (EraserIcon *icon = m_icons.value(entry.key()))
            icon->setPos(m_view->mapToScene(entry.value()) + ahead);
    }
}

void VyoEraserMngr::dropUnfinished(const QStringList &ids)
{
    for (const QString &id : ids) {
        // An own gesture ends with its own end, however long it pauses.
        if (m_localErasers.contains(id))
            continue;
        m_remoteErasers.remove(id);
        if (m_icons.contains(id)) {
            // The author's tip goes with the gesture, as at its end.
            if (BoardViewFace *board = nameBoard())
                board->hideNickName(VyoXUuid(id));
            deleteIcon(id);
        }
        // Runs even without an icon, so touched items never stay in their preview state; an id
        // with no list changes nothing.
        restoreItems(m_preErased.take(id));
    }
}

void VyoEraserMngr::resetAfterReplay()
{
    m_remoteErasers.clear();
    m_localErasers.clear();
    // The icons of gestures the replay broke off would never be reached
    // again.
    const QStringList iconIds = m_icons.keys();
    for (const QString &id : iconIds)
        deleteIcon(id);
    m_iconPositions.clear();
    // The lists are moved aside first, so the table is already empty while the items are restored.
    const auto touchedLists = m_preErased;
    m_preErased.clear();
    for (const QList<QPointer<BaseItemData>> &touched : touchedLists)
        restoreItems(touched);
}

// Unlike resetAfterReplay, this drops the touched lists without restoring the items or marking
// areas for repaint. The outline is not in m_icons and stays.
void VyoEraserMngr::clear()
{
    m_preErased.clear();
    m_iconPositions.clear();
    m_remoteErasers.clear();
    m_localErasers.clear();
    const QHash<QString, QPointer<EraserIcon>> icons = m_icons;
    m_icons.clear();
    // Deleting a graphics item also takes it out of its scene, so no separate removal is needed.
    for (const QPointer<EraserIcon> &icon : icons)
        delete icon.data();
}

} // namespace VyoPainterBase
