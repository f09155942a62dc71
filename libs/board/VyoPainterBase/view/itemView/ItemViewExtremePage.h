#pragma once

#include "VyoPainterBase/model/itemData/ItemDataExtremePage.h"
#include "VyoPainterBase/view/itemView/ItemViewBase.h"

#include <QGraphicsObject>
#include <QPixmap>

namespace VyoPainterBase {

// The view of a page marker above the first or below the last page: its
// background, the first-page emblem or the last-page line, and the tip.
// Never hit. GUI thread.
class ItemViewExtremePage : public ItemViewBase, public QGraphicsObject, public ItemDataExtremePage::View
{
public:
    enum Kind : int {
        FirstPage = 0,
        LastPage = 1,
    };

    explicit ItemViewExtremePage(BaseItemData *itemData);

    bool capability1() const override { return false; }
    QPainterPath viewShape() const override { return QPainterPath(); }
    void setPageRect(const QRectF &rect) override { m_pageRect = rect; }
    void setContent(const QPixmap &picture, int kind, const QString &tip) override;

    QRectF boundingRect() const override { return m_pageRect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_pageRect;
    QPixmap m_picture;
    int m_kind = FirstPage;
    QString m_tip;
};

} // namespace VyoPainterBase
