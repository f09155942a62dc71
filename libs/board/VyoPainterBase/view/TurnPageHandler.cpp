#include "TurnPageHandler.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <cmath>

namespace VyoPainterBase {

namespace {

const double kLeastStep = 0.1;

} // namespace

TurnPageHandler::TurnPageHandler(VyoGraphicsViewBase *view, VyoGraphicsScene *scene)
    : QObject(view)
    , m_view(view)
    , m_scene(scene)
{
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &TurnPageHandler::step);
}

void TurnPageHandler::setPageSize(int width, int height, int count)
{
    m_pageWidth = width;
    m_pageHeight = height;
    if (m_scene)
        m_scene->setSceneRect(0, 0, width, double(count) * height);
    const bool changed = count != m_pageCount;
    m_pageCount = count;
    if (m_view) {
        if (count > 1)
            m_view->setTurnPageRange(0, count);
        m_view->setSceneRect(getCurrentPageRect());
    }
    if (changed)
        emit pageCountChanged();
}

double TurnPageHandler::visiblePages() const
{
    if (!m_view || m_pageHeight <= 0)
        return 1.0;
    return m_view->sceneRect().height() / m_pageHeight;
}

QRectF TurnPageHandler::pageRect(double position) const
{
    const QRectF strip = m_scene ? m_scene->sceneRect() : QRectF();
    double top = strip.top() + position * m_pageHeight;
    double height = m_pageHeight;
    if (m_pageCount >= 2 && m_view) {
        height = m_view->sceneRect().height();
        const double bottomLimit = double(m_pageHeight) * m_view->getMaxTurnPage();
        if (top + height > bottomLimit)
            top = bottomLimit - height;
    }
    return QRectF(strip.left(), top, m_pageWidth, height);
}

QRectF TurnPageHandler::getCurrentPageRect() const
{
    return pageRect(m_current);
}

void TurnPageHandler::turnToPage(double page, bool animated)
{
    if (page == m_target || m_pageCount <= 0 || !m_view)
        return;
    if (page < m_view->getMinTurnPage() || page > m_view->getMaxTurnPage() - visiblePages())
        return;
    m_step = animated ? (page - m_current) / 10.0 : page - m_current;
    if (std::abs(m_step) < kLeastStep)
        m_step = m_step < 0 ? -kLeastStep : kLeastStep;
    m_target = page;
    emit currentPageChanged(page);
    m_timer.start();
    step();
}

void TurnPageHandler::step()
{
    m_current += m_step;
    if ((m_step > 0 && m_current >= m_target) || (m_step <= 0 && m_current <= m_target)) {
        m_current = m_target;
        m_timer.stop();
    }
    if (!m_view)
        return;
    m_view->setSceneRect(getCurrentPageRect());
    if (m_realTimeFlag != 0)
        m_view->showMessage(pageTip());
}

QString TurnPageHandler::pageTip() const
{
    if (m_pageCount <= 1 || !m_view)
        return QString();
    if (m_current <= m_view->getMinTurnPage())
        return qtTrId("ID_turnpagehandler_FirstPage");
    if (m_current + visiblePages() >= m_view->getMaxTurnPage())
        return qtTrId("ID_turnpagehandler_LastPage");
    const double page = qBound(0.0, m_current + 1, std::round(m_view->getMaxTurnPage()) + 1);
    const QString tip = qtTrId("ID_turnpagehandler_PageParamterOfParamter");
    // Untranslated, the id stands alone.
    if (!tip.contains(QLatin1String("%2")))
        return tip;
    return tip.arg(QString::number(page, 'f', 1)).arg(m_pageCount);
}

} // namespace VyoPainterBase
