#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>

class QGraphicsScene;

namespace VyoPainterBase {

class VyoController;
class VyoPainter;

// The page model of one board: pages of one size stacked down the scene,
// the window's fractional position in pages, and page turns that step
// towards their target every 20 ms. The view owns it; the handler moves the
// view's window and reads its turn range through the painter interface,
// and hands each step's page tip out by a signal. GUI thread only.
class TurnPageHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStepMs = 20;

    TurnPageHandler(VyoPainter *painter, QGraphicsScene *scene, VyoController *controller);
    ~TurnPageHandler() override;

    // The strip becomes count pages of width x height; the window keeps its
    // position. Only a strip of several pages sets the view's turn range.
    // Callers refuse counts below 1 and empty sizes.
    void setPageSize(int width, int height, int count);
    void setPageCount(int count) { setPageSize(m_pageWidth, m_pageHeight, count); }
    int getPageCount() const { return m_pageCount; }
    int getPageWidth() const { return m_pageWidth; }
    int getPageHeight() const { return m_pageHeight; }
    double getCurrentPageIndex() const { return m_current; }
    // The end of a running turn, else the position.
    double getCurrentTargetPageIndex() const { return m_timer->isActive() ? m_target : m_current; }
    // The window at the current position; on a strip of several pages it
    // keeps the view's height and stops at the last turn page.
    QRectF getCurrentPageRect() const;
    // Not onto the running target, within the view's turn range less the
    // window's height, and only with pages.
    bool canTurnTo(double page) const;
    // Refused by canTurnTo: nothing.
    void turnToPage(double page, bool animated);
    void setRealTimeFlag(int flag) { m_realTimeFlag = flag; }
    int getRealTimeFlag() const { return m_realTimeFlag; }
    // The window's height in pages.
    double visiblePages() const;
    // "" with one page; the first- or last-page tip at the ends, else the
    // position + 1 with one decimal and the count.
    QString pageTipText(double position) const;

signals:
    void currentPageChanged(double page);
    // With the count held before the change.
    void pageCountChanged(int count);
    // The tip of each step while the real-time flag is set.
    void pageTip(const QString &tip);

private slots:
    // Waits while the scene has no controller; the timer keeps running.
    void stepTurnPageOnTimeout();

private:
    QRectF pageRect(double position) const;

    QPointer<VyoPainter> m_painter;
    QPointer<QGraphicsScene> m_scene;
    QPointer<VyoController> m_controller;
    int m_pageCount = 1;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    double m_current = 0.0;
    double m_target = 0.0;
    double m_step = 0.0;
    QTimer *m_timer;
    int m_realTimeFlag = 1;
};

} // namespace VyoPainterBase
