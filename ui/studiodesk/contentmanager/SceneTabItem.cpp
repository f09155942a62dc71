/*
 * Draws one scene tab and turns mouse input into requests: a click selects, a double click
 * renames, a longer move drags and hovering opens the operation popup. Apart from saving a new
 * order or name in the store, the tab leaves the work to receivers of its signals. Some signals
 * are questions whose reference argument the receiver fills in, so they need direct connections.
 * New thumbnails are scaled on a pool thread; m_thumbMutex guards the pictures and flags shared
 * with that task, and the destructor waits for it.
 */
#include "SceneTabItem.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/contentmanager/SceneOperationWidget.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/UserCacheManager.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QThreadPool>

namespace {

const int kSceneTabItemThumbRadius = 6;
const int kPopupGap = 4;

}

SceneTabItem::SceneTabItem(const QString &sceneId, const QString &name, QGraphicsItem *parent,
                           EpisodeInfoManager *store)
    : QGraphicsObject(parent)
    , m_sceneId(sceneId)
    , m_sceneName(name)
    , m_store(store)
    , m_drag(this, [](const QGraphicsItem *item) { return dynamic_cast<const SceneTabItem *>(item) != nullptr; })
{
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalUpdateSceneThumbnail, this,
            &SceneTabItem::slotSceneThumbnailUpdated);
    // Without ItemSendsGeometryChanges itemChange would get no position changes, and a dragged tab
    // could leave the strip.
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    m_font.setFamily(QStringLiteral("Microsoft Yahei UI"));
    m_font.setPixelSize(13);
    // Reads the store and the cache directory at once, so the tab already has its saved thumbnail,
    // if there is one, before the first hover.
    initMasks();
}

SceneTabItem::~SceneTabItem()
{
    closeOperationWidget();
    // The pool task reads the members; they must outlive it.
    QMutexLocker locker(&m_thumbMutex);
    // wait() releases the mutex while it sleeps, which lets the task finish; the loop checks the
    // flag again after each wakeup.
    while (m_bThumbTaskRunning)
        m_thumbTaskDone.wait(&m_thumbMutex);
}

EpisodeInfoManager *SceneTabItem::store() const
{
    // A null m_store is resolved at each call, not in the constructor. The pool task calls this as
    // well.
    return m_store ? m_store : EpisodeInfoManager::getInstance();
}

void SceneTabItem::setCurrent(bool current)
{
    m_bCurrent = current;
    update();
}

QImage SceneTabItem::sceneThumb()
{
    // Returns a copy under the lock, because the pool task may replace the picture at the same
    // time.
    QMutexLocker locker(&m_thumbMutex);
    return m_sceneThumb;
}

QRectF SceneTabItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_itemSize);
}

QPainterPath SceneTabItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void SceneTabItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(boundingRect(), 4, 4);
    painter->fillPath(path, QColor(m_bHovered ? "#F4F4F4" : "#FFFFFF"));
    QPen pen = painter->pen();
    pen.setColor(QColor(m_bCurrent ? "#111111" : "#888888"));
    painter->setPen(pen);
    QFont font = m_font;
    font.setWeight(m_bCurrent ? QFont::Medium : QFont::Normal);
    painter->setFont(font);
    painter->drawText(boundingRect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine, m_sceneName);
}

void SceneTabItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_bHovered = true;
    update();
    openOperationWidget();
    QGraphicsObject::hoverEnterEvent(event);
}

void SceneTabItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    m_bHovered = false;
    update();
    if (m_operationWidget) {
        // The cursor may have gone from the tab onto the popup just below it.
        const QRect popup = m_operationWidget->geometry().adjusted(0, -kPopupGap, 0, 0);
        if (!popup.contains(QCursor::pos()))
            closeOperationWidget();
    }
    QGraphicsObject::hoverLeaveEvent(event);
}

void SceneTabItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_pressPos = event->scenePos();
        m_bPressed = true;
    }
    QGraphicsObject::mousePressEvent(event);
}

void SceneTabItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!scene())
        return;
    if (m_bPressed) {
        // The distance is the sum of both axes: with a limit of 10, a move of 6 across and 5 down
        // gives 11 and starts the drag. Smaller moves remain a click.
        if (!m_drag.isDragging()
            && (event->scenePos() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
            beginDrag();
        if (m_drag.isDragging())
            m_drag.moveTo(event->scenePos());
    }
    QGraphicsObject::mouseMoveEvent(event);
}

void SceneTabItem::beginDrag()
{
    closeOperationWidget();
    qInfo() << "begin drag";
    emit signalBeginDrag();
    // The drag begins at the press point, not at the place where the limit was crossed;
    // mouseMoveEvent then moves it to the cursor.
    m_drag.begin(m_pressPos);
    setCursor(Qt::ClosedHandCursor);
}

void SceneTabItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // A release that ends a drag must not count as a click, so this branch returns before the
    // click check; endDrag clears m_bPressed.
    if (m_drag.isDragging()) {
        endDrag();
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    if (m_bPressed) {
        m_bPressed = false;
        // Only a release near the press point on a tab that is not current asks for a selection. A
        // click on the current tab goes to the base class.
        if ((event->scenePos() - m_pressPos).manhattanLength() <= QApplication::startDragDistance() && !m_bCurrent) {
            emit signalSceneClicked(m_sceneId);
            return;
        }
    }
    QGraphicsObject::mouseReleaseEvent(event);
}

void SceneTabItem::endDrag()
{
    qInfo() << "end drag";
    emit signalEndDrag();
    const QPair<int, int> indexes = m_drag.drop();
    // The new order is saved first and announced only if the store accepted it, so receivers are
    // not told of an order the store does not have.
    if (store()->moveScene(indexes.first, indexes.second))
        emit signalAdjustSceneOrder(indexes.first, indexes.second);
    else
        qInfo() << "save adjust order info failed";
    m_bPressed = false;
    setCursor(Qt::ArrowCursor);
    emit BridgeConnector::getInstance()->signalTrackSceneOperation(QStringLiteral("adjustorder"));
}

void SceneTabItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    emit BridgeConnector::getInstance()->signalTrackSceneOperation(QStringLiteral("rename"));
    emit signalBeginEditingName(m_sceneId, m_sceneName);
    event->accept();
}

QVariant SceneTabItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange || !scene())
        return QGraphicsObject::itemChange(change, value);
    // The value returned for ItemPositionChange replaces the requested position. The strip is as
    // wide as the scene rect, so that rect must be wide enough before tabs are placed, or they can
    // be pulled back.
    const QRectF strip(0, 0, scene()->sceneRect().width(), m_itemSize.height());
    QPointF topLeft = value.toPointF();
    if (!strip.contains(topLeft)) {
        topLeft.setX(qMax(topLeft.x(), strip.left()));
        topLeft.setY(qMax(topLeft.y(), strip.top()));
        return topLeft;
    }
    // Checks the far corner the same way: in a strip 400 wide, a tab 100 wide asked to go to x =
    // 350 would end at 450, is cut to 400 and lands at x = 300.
    QPointF bottomRight = topLeft + QPointF(m_itemSize.width(), m_itemSize.height());
    if (!strip.contains(bottomRight)) {
        bottomRight.setX(qMin(bottomRight.x(), strip.right()));
        bottomRight.setY(qMin(bottomRight.y(), strip.bottom()));
        return bottomRight - QPointF(m_itemSize.width(), m_itemSize.height());
    }
    return QGraphicsObject::itemChange(change, value);
}

void SceneTabItem::nameEditOver(QString name)
{
    name = name.trimmed();
    // An empty, blank or unchanged name leaves the tab and the store as they are.
    if (name.isEmpty() || name == m_sceneName)
        return;
    int index = -1;
    // The store renames by index while the tab knows only its id, and indexes shift when scenes
    // are moved, so the index is looked up on each rename.
    if (store()->verifySceneId(m_sceneId, index) && !store()->renameScene(index, name))
        qInfo() << "rename scene failed";
    m_sceneName = name;
    update();
}

void SceneTabItem::openOperationWidget()
{
    if (!m_operationWidget) {
        int sceneCount = 1;
        // The receiver writes the count before emit returns. If nobody answers it stays 1, which
        // disables the delete button.
        emit signalGetCurrentSceneCount(sceneCount);
        m_operationWidget = new SceneOperationWidget(nullptr);
        m_operationWidget->setSceneCount(sceneCount);
        // The three handlers close the popup before they emit, so it is out of the way when the
        // rename, copy or delete begins.
        connect(m_operationWidget, &SceneOperationWidget::signalRenameScene, this, [this] {
            closeOperationWidget();
            emit BridgeConnector::getInstance()->signalTrackSceneOperation(QStringLiteral("rename"));
            emit signalBeginEditingName(m_sceneId, m_sceneName);
        });
        connect(m_operationWidget, &SceneOperationWidget::signalCopyScene, this, [this] {
            closeOperationWidget();
            emit BridgeConnector::getInstance()->signalTrackSceneOperation(QStringLiteral("duplicate"));
            emit signalCopyScene(m_sceneId);
        });
        connect(m_operationWidget, &SceneOperationWidget::signalDeleteScene, this, [this] {
            closeOperationWidget();
            emit BridgeConnector::getInstance()->signalTrackSceneOperation(QStringLiteral("delete"));
            emit signalDeleteScene(m_sceneId, m_sceneName);
        });
        connect(m_operationWidget, &SceneOperationWidget::signalLeaveOperationArea, this,
                &SceneTabItem::leaveOperationArea);
    }
    m_operationWidget->setThumbnail(sceneThumb());
    QPoint corner = mapToGlobalPoint(QPointF(0, m_itemSize.height()));
    const QRect view = viewRect();
    // A tab scrolled partly out on the left gets its popup at the view's edge: tab at x = 200,
    // view at 250, popup at 246 after the shift. The shift equals the popup's inner margin, so the
    // thumbnail area lines up with the tab.
    if (corner.x() < view.left())
        corner.setX(view.left());
    corner.rx() -= kPopupGap;
    m_operationWidget->move(corner);
    m_operationWidget->show();
    m_operationWidget->raise();
}

void SceneTabItem::leaveOperationArea()
{
    const QRect tab(mapToGlobalPoint(QPointF(0, 0)), m_itemSize);
    const QPoint cursor = QCursor::pos();
    // Keeps the popup when the cursor went back onto its tab. The view is checked too, since part
    // of the tab may be scrolled out of sight.
    if (tab.contains(cursor) && viewRect().contains(cursor))
        return;
    closeOperationWidget();
}

void SceneTabItem::closeOperationWidget()
{
    if (m_operationWidget)
        m_operationWidget->close();
}

void SceneTabItem::slotCloseHoverPopups()
{
    closeOperationWidget();
}

QPoint SceneTabItem::mapToGlobalPoint(const QPointF &itemPos)
{
    QPoint pos;
    // Asks the receiver to do the mapping; without one the result is (0, 0).
    emit signalMapToGlobal(itemPos, pos);
    return pos;
}

QRect SceneTabItem::viewRect()
{
    QRect rect;
    emit signalGetViewRect(rect);
    return rect;
}

void SceneTabItem::initMasks()
{
    const QString path = QStringLiteral("%1/%2.png")
                             .arg(UserCacheManager::instance()->currentUserCacheDir() + QStringLiteral("/sceneThumbs"),
                                  m_sceneId);
    const QImage picture(path);
    if (picture.isNull()) {
        qInfo() << "load scene thumb failed";
        // Without a cached picture the thumbnail stays null until an update arrives, and the popup
        // then paints none.
        return;
    }
    if (!store()->scaleAndClipSceneThumb(picture, m_thumbSize, kSceneTabItemThumbRadius, m_sceneThumb))
        qInfo() << "clip scene thumb failed";
}

void SceneTabItem::slotSceneThumbnailUpdated(QString &sceneID, QImage &img)
{
    if (sceneID != m_sceneId)
        return;
    QMutexLocker locker(&m_thumbMutex);
    // Takes a deep copy, because the image belongs to the sender and the task reads it later on
    // another thread.
    m_rawSceneThumb = img.copy();
    m_bThumbPending = true;
    // A running task picks up the pending picture itself. If three updates arrive while one is
    // being scaled, only the third is processed next.
    if (m_bThumbTaskRunning)
        return;
    m_bThumbTaskRunning = true;
    QThreadPool::globalInstance()->start([this] { refreshSceneThumb(); });
}

void SceneTabItem::refreshSceneThumb()
{
    QMutexLocker locker(&m_thumbMutex);
    // The mutex is held at each loop test and released for scaling and saving, so the GUI thread
    // does not wait for them. An update arriving meanwhile sets the flag again and causes another
    // round.
    while (m_bThumbPending) {
        m_bThumbPending = false;
        const QImage raw = m_rawSceneThumb.copy();
        if (raw.isNull())
            break;
        locker.unlock();
        QImage thumb;
        store()->scaleAndClipSceneThumb(raw, m_thumbSize, kSceneTabItemThumbRadius, thumb);
        locker.relock();
        m_sceneThumb = thumb;
        locker.unlock();
        QString path;
        store()->saveSceneThumb(thumb, m_sceneId, path);
        locker.relock();
    }
    // Cleared under the same lock as the last test of the pending flag, so an update either is
    // seen by the loop or starts a new task. After the wakeup the task must not use the tab's
    // data, as the destructor may go on.
    m_bThumbTaskRunning = false;
    m_thumbTaskDone.wakeAll();
}
