/*
 * Answers page questions from the attached handler and applies a host's layout changes to both the
 * layout record and the handler. The two must agree, so relayout and recount make every test first
 * and change neither when one fails.
 */
#include "BoardViewPages.h"

#include "VyoPainterBase/view/BoardPageTurns.h"
#include "VyoPainterBase/view/TurnPageHandler.h"
#include "VyoPainterBase/viewbase/BoardPageLayout.h"

#include <QWheelEvent>
#include <QtDebug>

namespace VyoPainterBase {

double BoardViewPages::targetIndex() const
{
    return m_handler ? m_handler->getCurrentTargetPageIndex() : 0.0;
}

double BoardViewPages::currentIndex() const
{
    return m_handler ? m_handler->getCurrentPageIndex() : 0.0;
}

QRectF BoardViewPages::currentRect() const
{
    return m_handler ? m_handler->getCurrentPageRect() : QRectF();
}

void BoardViewPages::setRealTime(bool realTime)
{
    if (m_handler)
        m_handler->setRealTimeFlag(realTime ? 1 : 0);
}

double BoardViewPages::moveBehind(double pages)
{
    // Going from 1.0 to 2.5 pages behind returns 1.5; going back returns a negative distance.
    const double old = m_behind;
    m_behind = pages;
    return pages - old;
}

void BoardViewPages::relayout(BoardPageLayout &pages, int width, int height, int count, const QString &boardName)
{
    qInfo() << "changeTotalPageCount" << boardName << false << width << height << count;
    // The layout is tested before the handler, so a refused one is logged even when no handler is
    // attached.
    if (!BoardPageLayout::accepts(width, height, count) || !m_handler)
        return;
    pages.set(width, height, count);
    m_handler->setPageSize(width, height, count);
}

void BoardViewPages::recount(BoardPageLayout &pages, int count)
{
    if (!BoardPageLayout::acceptsCount(count) || !m_handler)
        return;
    pages.setCount(count);
    m_handler->setPageCount(count);
}

std::optional<double> BoardViewPages::wheelTurn(QWheelEvent &event, bool canTurn, int pageCount)
{
    if (!canTurn)
        return std::nullopt;
    if (pageCount <= 1) {
        // An ignored wheel event travels on to the parent widget. The barred case above leaves the
        // event's accepted flag as it came.
        event.ignore();
        return std::nullopt;
    }
    return BoardPageTurns::wheelPages(event);
}

} // namespace VyoPainterBase
