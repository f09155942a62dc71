#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QString>

class CustomImageNodeItem;
class CustomTextItem;
class PageItemTestAccess;

// One page of a document as a 196 x 136 tile of a page list's scene: the
// page card with its thumbnail and selection frame, and the page number under
// it. A click reports the page, also on the selected tile, so the list can
// tell a re-click from a change.
class PageItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = 196;
    static constexpr int kHeight = 136;

    PageItem(int pageIndex, QGraphicsItem *parent);

    int index() const { return m_iPageIndex; }
    int pageIndex() const { return m_iPageIndex; }
    void setThumbnailPath(const QString &path);
    void setThumbnailImage(const QImage &image);
    void setSelectedState(int state);
    bool isThumbnailEmpty() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalPageSelected(int index);

protected slots:
    void slotPageSelected();

private:
    friend class ::PageItemTestAccess;

    int m_iPageIndex;
    int m_iSelectedState = 0;
    CustomImageNodeItem *m_pImageNode = nullptr;
    CustomTextItem *m_pLabel = nullptr;
};
