#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QColor>
#include <QWidget>

class QPainterPath;

// The companion of a rounded widget: a mouse-transparent sibling laid over
// it, larger by the border size on every side, that strokes only the corner
// curves of the rounded outline, anti-aliased.
class VYOBASICWIDGETS_EXPORT VyoBorderFixedWidget : public QWidget
{
    Q_OBJECT
    friend class VyoRoundedWidget;

public:
    Q_INVOKABLE explicit VyoBorderFixedWidget(QWidget *parent = nullptr);

protected:
    // The path is not owned; the rounded widget's shape keeps it alive.
    void setFixedPainterPath(const QPainterPath *path);
    QColor borderColor() const { return m_color; }
    void setBorderColor(const QColor &color);
    unsigned int borderSize() const { return m_borderSize; }
    void setBorderSize(unsigned int size);
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    unsigned int m_borderSize = 1;
    const QPainterPath *m_path = nullptr;
};
