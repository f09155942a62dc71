#include "SelectionBands.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"

namespace VyoPainterBase {

SelectionBands::SelectionBands(VyoGraphicsScene *scene, VyoController *controller, double zValue)
    : m_scene(scene)
    , m_controller(controller)
    , m_zValue(zValue)
{
}

SelectionBands::~SelectionBands()
{
    dropAll();
}

void SelectionBands::startRect(const QPointF &point)
{
    delete m_lasso.data();
    if (!m_rect) {
        m_rect = new VyoRubberBandItem;
        m_rect->setZValue(m_zValue);
        if (m_scene)
            m_scene->addItem(m_rect);
    }
    m_rect->setStartPoint(point);
}

void SelectionBands::startLasso(const QPointF &point)
{
    delete m_rect.data();
    if (!m_lasso) {
        m_lasso = new VyoHackamoreRubberBandItem(m_controller);
        m_lasso->setZValue(m_zValue);
        if (m_scene)
            m_scene->addItem(m_lasso);
    }
    m_lasso->start(point);
}

QRectF SelectionBands::extendLasso(const QPointF &point)
{
    if (!m_lasso)
        return QRectF();
    m_lasso->lineTo(point);
    return m_lasso->getBandRect();
}

void SelectionBands::setRectEnd(const QPointF &point)
{
    if (m_rect)
        m_rect->setEndPoint(point);
}

QList<QPointer<BaseItemData>> SelectionBands::rectCovered() const
{
    if (!m_controller || !m_rect)
        return {};
    return m_controller->itemsInRect(m_rect->bandRect().normalized(), false);
}

QList<QPointer<BaseItemData>> SelectionBands::lassoCovered(const QPointF &point, bool closePath)
{
    if (!m_lasso)
        return {};
    if (closePath)
        m_lasso->close(point);
    const QPainterPath path = m_lasso->getPath();
    if (!m_controller || path.isEmpty())
        return {};
    return m_controller->itemsInPath(path, false);
}

QRectF SelectionBands::rectRepaintRect() const
{
    return m_rect ? m_rect->repaintRect() : QRectF();
}

QRectF SelectionBands::rectSceneRect() const
{
    return m_rect ? m_rect->sceneBoundingRect() : QRectF();
}

QRectF SelectionBands::clearRect()
{
    if (!m_rect)
        return QRectF();
    m_rect->clear();
    return m_rect->repaintRect();
}

void SelectionBands::dropRect()
{
    delete m_rect.data();
}

QRectF SelectionBands::releaseLasso()
{
    if (!m_lasso)
        return QRectF();
    QPointer<VyoHackamoreRubberBandItem> lasso = m_lasso;
    m_lasso = nullptr;
    lasso->clearLater();
    return lasso->getBandRect();
}

QRectF SelectionBands::cancelLasso()
{
    if (!m_lasso)
        return QRectF();
    const QRectF area = m_lasso->sceneBoundingRect();
    if (!m_lasso->isCleared())
        m_lasso->clearLater();
    m_lasso = nullptr;
    return area;
}

void SelectionBands::dropAll()
{
    delete m_rect.data();
    delete m_lasso.data();
}

} // namespace VyoPainterBase
