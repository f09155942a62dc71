#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QCheckBox>
#include <QPointer>

class FontSizeSelector;

// One row of the size list; a press picks it through its list and never
// toggles the row itself.
class VYOBASICWIDGETS_EXPORT FontItem : public QCheckBox
{
    Q_OBJECT

public:
    FontItem(FontSizeSelector *selector, bool dark, int index, int value);

    int getValue() const { return m_value; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<FontSizeSelector> m_selector;
    bool m_dark;
    int m_index;
    int m_value;
    bool m_hovered = false;
};
