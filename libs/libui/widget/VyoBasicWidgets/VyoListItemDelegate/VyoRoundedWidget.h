#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class RoundedShape;
class RoundedWidgetTestAccess;
class VyoBorderFixedWidget;

// A widget whose corners are cut round by a bitmap mask; a border widget,
// a sibling under the same parent, redraws the rounded corners anti-aliased.
// A radius not above the border size leaves the widget unmasked.
class VYOBASICWIDGETS_EXPORT VyoRoundedWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(unsigned int borderSize READ borderSize WRITE setBorderSize NOTIFY borderSizeChanged STORED true)
    Q_PROPERTY(unsigned int roundRadius READ roundRadius WRITE setRoundRadius NOTIFY roundRadiusChanged STORED true)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged STORED true)

public:
    explicit VyoRoundedWidget(QWidget *parent = nullptr);
    ~VyoRoundedWidget() override;

    int roundRadius() const { return m_radius; }
    void setRoundRadius(unsigned int radius);
    int borderSize() const { return int(m_borderSize); }
    void setBorderSize(unsigned int size);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

signals:
    void borderSizeChanged(unsigned int size);
    void roundRadiusChanged(unsigned int radius);
    void borderColorChanged(const QColor &color);

protected:
    bool event(QEvent *event) override;

private:
    friend class ::RoundedWidgetTestAccess;

    void registerBorder(const QMetaObject *borderClass);
    void updateMask();
    void updateBorder();

    int m_radius = 10;
    unsigned int m_borderSize = 1;
    QColor m_borderColor;
    std::unique_ptr<RoundedShape> m_shape;
    QPointer<VyoBorderFixedWidget> m_border;
};
