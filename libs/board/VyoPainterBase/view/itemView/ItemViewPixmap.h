#pragma once

#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace VyoPainterBase {

// The view of a picture item: the holder's picture in its rectangle, and
// the overlays of a background removal (a progress rising to 90 % over
// 3 s, to 100 % in 0.5 s on success, a failure box for 3 s), drawn upright
// on a turned picture. GUI thread.
class ItemViewPixmap : public ItemViewBase, public QGraphicsObject, public ItemDataPixmap::PictureView
{
public:
    enum MattingState : int {
        MattingNone = 0,
        MattingDone = 1,
        MattingFailed = 2,
        MattingFinishing = 3,
        MattingRunning = 4,
    };
    static constexpr int kTickMs = 160;
    static constexpr int kRisingMs = 3000;
    static constexpr int kFinishingMs = 500;
    static constexpr int kFailureShownMs = 3000;

    explicit ItemViewPixmap(BaseItemData *itemData);

    void setPictureRect(const QRectF &rect) override { m_pictureRect = rect; }
    // The holder's picture; null without one.
    QPixmap getPicture() const;
    void startMatting() override;
    void setDisplayState(bool succeeded, int progress) override;
    bool hasMattingOverlay() const override { return m_state == MattingFailed || m_state == MattingRunning; }
    int getMattingProgress() const override { return m_progress; }
    int mattingState() const { return m_state; }
    // The failure box's size.
    static QSize failureBoxSize();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void stopTimer();
    void paintMattingProgress(QPainter *painter);
    void paintMattingFailure(QPainter *painter);
    // Turns the painter back by the item's rotation about the centre.
    void beginUpright(QPainter *painter) const;

    QRectF m_pictureRect;
    int m_state = MattingNone;
    int m_ticks = 0;
    int m_progress = 0;
    int m_timerId = 0;
};

} // namespace VyoPainterBase
