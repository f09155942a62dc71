#include "TurnPageHandler.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoPainter.h"

#include <QGraphicsScene>

#include <cmath>

namespace VyoPainterBase {

namespace {

const double kLeastStep = 0.1;

// The wording while no catalogue translates the id.
struct PageTip
{
    const char *id;
    const char *english;
};

constexpr PageTip kPageTips[] = {
    {"ID_turnpagehandler_FirstPage", "First page"},
    {"ID_turnpagehandler_LastPage", "Last page"},
    {"ID_turnpagehandler_PageParamterOfParamter", "Page %1 of %2"},
};

QString tipText(const char *id)
{
    const QString translated = qtTrId(id);
    if (translated != QLatin1String(id))
        return translated;
    for (const PageTip &tip : kPageTips) {
        if (qstrcmp(tip.id, id) == 0)
            return QString::fromLatin1(tip.english);
    }
    return translated;
}

} // namespace

TurnPageHandler::TurnPageHandler(VyoPainter *painter, QGraphicsScene *scene, VyoController *controller)
    : QObject(painter)
    , m_painter(painter)
    , m_scene(scene)
    , m_controller(controller)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, &TurnPageHandler::stepTurnPageOnTimeout);
}

TurnPageHandler::~TurnPageHandler()
{
    m_timer->stop();
    m_timer->deleteLater();
}

void TurnPageHandler::setPageSize(int width, int height, int count)
{
    m_pageWidth = width;
    m_pageHeight = height;
    if (m_scene)
        m_scene->setSceneRect(0, 0, width, double(count) * height);
    // The window is laid out against the old count and range.
    if (m_painter)
        m_painter->setSceneRect(getCurrentPageRect());
    const int oldCount = m_pageCount;
    m_pageCount = count;
    if (count != oldCount)
        emit pageCountChanged(oldCount);
    if (m_painter && count > 1)
        m_painter->setTurnPageRange(0, count);
}

double TurnPageHandler::visiblePages() const
{
    if (!m_painter || m_pageHeight <= 0)
        return 1.0;
    return m_painter->sceneRect().height() / m_pageHeight;
}

QRectF TurnPageHandler::pageRect(double position) const
{
    const QRectF strip = m_scene ? m_scene->sceneRect() : QRectF();
    double top = strip.top() + position * m_pageHeight;
    double height = m_pageHeight;
    if (m_pageCount >= 2 && m_painter) {
        height = m_painter->sceneRect().height();
        const double bottomLimit = double(m_pageHeight) * m_painter->getMaxTurnPage();
        if (top + height > bottomLimit)
            top = bottomLimit - height;
    }
    return QRectF(strip.left(), top, m_pageWidth, height);
}

QRectF TurnPageHandler::getCurrentPageRect() const
{
    return pageRect(m_current);
}

bool TurnPageHandler::canTurnTo(double page) const
{
    if (page == m_target || m_pageCount < 1 || !m_painter)
        return false;
    // NaN fails both bounds.
    return page >= m_painter->getMinTurnPage() && page <= m_painter->getMaxTurnPage() - visiblePages();
}

void TurnPageHandler::turnToPage(double page, bool animated)
{
    if (!canTurnTo(page))
        return;
    m_step = animated ? (page - m_current) / 10.0 : page - m_current;
    if (std::abs(m_step) < kLeastStep)
        m_step = m_step < 0 ? -kLeastStep : kLeastStep;
    m_target = page;
    emit currentPageChanged(page);
    m_timer->start();
    stepTurnPageOnTimeout();
}

void TurnPageHandler::stepTurnPageOnTimeout()
{
    if (!m_scene || !m_controller)
        return;
    m_current += m_step;
    if ((m_step > 0 && m_current >= m_target) || (m_step <= 0 && m_current <= m_target)) {
        m_current = m_target;
        m_timer->stop();
    }
    if (!m_painter)
        return;
    m_painter->setSceneRect(getCurrentPageRect());
    if (m_realTimeFlag != 0)
        emit pageTip(pageTipText(m_current));
}

QString TurnPageHandler::pageTipText(double position) const
{
    if (m_pageCount <= 1 || !m_painter)
        return QString();
    if (position <= m_painter->getMinTurnPage())
        return tipText("ID_turnpagehandler_FirstPage");
    if (position + visiblePages() >= m_painter->getMaxTurnPage())
        return tipText("ID_turnpagehandler_LastPage");
    const double page = qBound(0.0, position + 1, double(std::lround(m_painter->getMaxTurnPage()) + 1));
    const QString tip = tipText("ID_turnpagehandler_PageParamterOfParamter");
    // A catalogue wording without both places is shown as it is.
    if (!tip.contains(QLatin1String("%2")))
        return tip;
    return tip.arg(QString::number(page, 'f', 1)).arg(m_pageCount);
}

} // namespace VyoPainterBase
