#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QRectF>

// The alignment guides of a canvas: the two centre lines of the visible area
// and four inner lines 22 pixels inside its edges, drawn while a channel item
// is moved or resized. A lit line is one the dragged item lies on. The edges
// of the area are guides too but have no line of their own.
class vyoGraphicsBenchmarkLineItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 11 };

    static const int kInnerMargin = 22;

    vyoGraphicsBenchmarkLineItem(const QRectF &rect, QGraphicsItem *parent = nullptr);
    ~vyoGraphicsBenchmarkLineItem() override;

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

    // A rectangle narrower or lower than 1 is ignored.
    void setBenchmarkRect(const QRectF &rect);
    QRectF benchmarkRect() const { return m_rect; }
    // The setters only store; the drag's repaint shows them.
    void setCenterLinesLit(bool horizontalLine, bool verticalLine);
    void setInnerLinesLit(bool left, bool top, bool right, bool bottom);

    // The lit state of each line, in drawing order: horizontal centre,
    // vertical centre, left, top, right and bottom inner line.
    enum Line { HorizontalCentre, VerticalCentre, LeftInner, TopInner, RightInner, BottomInner, LineCount };
    bool isLit(Line line) const { return m_bLit[line]; }

private:
    QRectF m_rect;
    bool m_bLit[LineCount] = {};
};
