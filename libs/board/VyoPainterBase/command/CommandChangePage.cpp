#include "CommandChangePage.h"

#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"

#include <QDataStream>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The header and the page; the screen fields follow.
const int kShortForm = 28;

} // namespace

CommandChangePage::CommandChangePage(const VyoXUuid &id)
    : CommandBase(CommandTypeChangePage, id)
{
    setNoUndo(true);
}

void CommandChangePage::setPageInfo(double page, quint8 screenIndex, bool allScreens)
{
    m_page = page;
    m_screenIndex = screenIndex;
    m_allScreens = allScreens ? 1 : 0;
}

QByteArray CommandChangePage::encode() const
{
    QByteArray bytes = CommandBase::encode();
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    out << m_page << m_screenIndex << m_allScreens;
    return bytes;
}

void CommandChangePage::decode(QDataStream &in)
{
    CommandBase::decode(in);
    in >> m_page;
    if (getEncodedSize() > kShortForm)
        in >> m_screenIndex >> m_allScreens;
}

void CommandChangePage::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto page = std::dynamic_pointer_cast<CommandChangePage>(next);
    if (!page || page->getCommandType() != CommandTypeChangePage || page->getStage() == 2)
        return;
    m_page = page->m_page;
    m_screenIndex = page->m_screenIndex;
    m_allScreens = page->m_allScreens;
    m_markerFlag = page->m_markerFlag;
}

void CommandChangePage::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (!controller)
        return;
    BoardViewFace *view = controller->getViewFace();
    if (m_allScreens != 1 && (!view || view->getScreenIndex() != m_screenIndex))
        return;
    double page = m_page;
    if (view && view->isSyncTurnPage())
        page += view->getBehindPage();
    const double before = view ? view->getCurrentTargetPageIndex() : 0.0;
    controller->turnPage(page, true);
    const bool changed = before != page || std::isnan(before) || std::isnan(page);
    if (changed && remote && getOption() != 0 && view)
        view->showNickName(getId(), view->getShowTipMaxPoint().toPoint());
}

} // namespace VyoPainterBase
