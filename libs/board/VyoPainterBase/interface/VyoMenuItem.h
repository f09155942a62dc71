#pragma once

#include "VyoPainterBase/interface/TextParam.h"

#include <QColor>
#include <QGraphicsWidget>

namespace VyoPainterBase {

// One entry of the board's item menus: a graphics widget with checked, hover
// and enabled states that its menu sets. The base draws nothing; updateUI is
// the subclasses' repaint hook, called once for each change of state. GUI
// thread.
class VyoMenuItem : public QGraphicsWidget
{
public:
    VyoMenuItem();
    ~VyoMenuItem() override = default;

    virtual void setItemColor(const QColor &color);
    virtual void updateUI() {}

    void setIsChecked(bool checked);
    void setIsHover(bool hover);
    void setIsEnable(bool enable);
    bool isChecked() const { return m_checked; }
    bool isHover() const { return m_hover; }
    bool isEnable() const { return m_enable; }
    QColor getItemColor() const { return m_itemColor; }
    // 36 is shown as 48: the text sizes step from 32 straight to 48. An
    // entry starts at the board's default text size.
    void setFontSize(int size);
    int getFontSize() const { return m_fontSize; }
    // Whether a scene point lies in the entry's scene bounding rectangle.
    bool containsPt(const QPointF &scenePoint) const;
    // Makes the entry a fixed W by H in any layout.
    void setFixedEntrySize(const QSizeF &size);

private:
    bool m_checked = false;
    bool m_hover = false;
    bool m_enable = true;
    QColor m_itemColor;
    int m_fontSize = TextParam::kDefaultTextSize;
};

} // namespace VyoPainterBase
