#include "BoardPageTurns.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/operate/OperateDataChangePage.h"

#include <QWheelEvent>

#include <algorithm>

namespace VyoPainterBase {

namespace {

const double kPixelsPerPage = 200.0;
const double kNotchesPerPage = 10.0;
// A scroll of more than this share of the window is a fling, which turns
// this share of a page.
const double kFlingShare = 0.3;
const double kFlingPages = 0.1;

} // namespace

double BoardPageTurns::wheelPages(const QWheelEvent &event)
{
    const QPoint pixel = event.pixelDelta();
    const QPoint steps = event.angleDelta() / 8 / 15;
    if (!pixel.isNull())
        return -pixel.y() / kPixelsPerPage;
    if (!steps.isNull())
        return -steps.y() / kNotchesPerPage;
    return 0.0;
}

std::optional<double> BoardPageTurns::scrollPages(double contentTop, const QRectF &shown)
{
    if (shown.height() <= 0)
        return std::nullopt;
    const double delta = (contentTop - shown.top()) / shown.height();
    // A long fling turns a tenth of a page, not half the board.
    if (delta > kFlingShare)
        return kFlingPages;
    if (delta < -kFlingShare)
        return -kFlingPages;
    return delta;
}

double BoardPageTurns::clamp(double page, double minTurn, double maxTurn, double visiblePages)
{
    page = std::max(page, minTurn);
    return std::min(page, maxTurn - visiblePages);
}

void BoardPageTurns::sendTurn(VyoController &controller, double page)
{
    OperateDataChangePage record(OperateParams(controller.nextOperateId()));
    record.setPage(page, true);
    controller.executeOperate(record);
}

} // namespace VyoPainterBase
