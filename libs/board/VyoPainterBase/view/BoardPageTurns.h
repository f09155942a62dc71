#pragma once

#include <QRectF>

#include <optional>

class QWheelEvent;

namespace VyoPainterBase {

class VyoController;

// How the board's inputs turn its pages: the share of a page a wheel or a
// scroll moves, the target kept in the turn range, and the page command a
// turn sends the other boards. Plain functions; interface thread only.
class BoardPageTurns
{
public:
    // Pages a wheel event turns forward: a pixel delta at 200 pixels a
    // page, else a notch (15 degrees) a tenth of a page; up turns back.
    static double wheelPages(const QWheelEvent &event);
    // Pages a scroll of the content moves, the window shown at the
    // rectangle; a long fling a tenth of a page. None while the window
    // shows nothing.
    static std::optional<double> scrollPages(double contentTop, const QRectF &shown);
    // The target within the turn range less the window's pages.
    static double clamp(double page, double minTurn, double maxTurn, double visiblePages);
    // The turn as the board's page command, run through the controller.
    static void sendTurn(VyoController &controller, double page);
};

} // namespace VyoPainterBase
