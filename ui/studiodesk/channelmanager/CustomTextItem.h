#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QObject>
#include <QSizeF>
#include <QString>

class CustomTextItemTestAccess;

// The one-line caption under a source or page card: a fixed size, the text
// elided in the middle to the width and drawn centred. Double clicks go on to
// the owner.
class CustomTextItem : public QObject, public QGraphicsSimpleTextItem
{
    Q_OBJECT

public:
    CustomTextItem(QSizeF size, QGraphicsItem *parent);

    void setText(const QString &text);
    // Elides the full text again: the cut depends on the font.
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    QFont font() const { return m_font; }
    QString elidedText() const { return m_strElided; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    friend class ::CustomTextItemTestAccess;

    QSizeF m_size;
    QString m_strText;
    QString m_strElided;
    QFont m_font;
    QColor m_color;
};
