#pragma once

#include <QPointer>
#include <QRectF>

#include <optional>

class QString;
class QWheelEvent;

namespace VyoPainterBase {

class BoardPageLayout;
class TurnPageHandler;

// The board view's pages as its host sees them: the page handler's answers
// (none without a handler), the offset of the pages behind the shown one,
// whether turns follow the other boards, and the layout changes a host asks
// for. Interface thread only.
class BoardViewPages
{
public:
    void attach(TurnPageHandler *handler) { m_handler = handler; }
    TurnPageHandler *handler() const { return m_handler; }

    double targetIndex() const;
    double currentIndex() const;
    QRectF currentRect() const;
    // A turn from now on is a live one, or not.
    void setRealTime(bool realTime);

    double behind() const { return m_behind; }
    // Stores the new offset and returns how far it moved.
    double moveBehind(double pages);
    bool isSync() const { return m_sync; }
    void setSync(bool sync) { m_sync = sync; }
    // The page a turn command carries: while synced, less the pages behind.
    double commandPage(double page) const { return m_sync ? page - m_behind : page; }

    // The layout a host asks for, kept only when a board file could hold it.
    void relayout(BoardPageLayout &pages, int width, int height, int count, const QString &boardName);
    void recount(BoardPageLayout &pages, int count);

    // Pages a wheel turns live; none while turns are barred, and none for
    // a single page, whose wheel goes on to the widget below.
    static std::optional<double> wheelTurn(QWheelEvent &event, bool canTurn, int pageCount);

private:
    QPointer<TurnPageHandler> m_handler;
    double m_behind = 0.0;
    bool m_sync = false;
};

} // namespace VyoPainterBase
