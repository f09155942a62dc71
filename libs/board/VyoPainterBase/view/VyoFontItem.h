#pragma once

#include <QCheckBox>
#include <QPointer>

class VyoFontSizeSelector;

// One row of the font size pop-up: the size as a number, shaded when hovered
// or current. A click reports through the pop-up and never toggles the
// check, which only the pop-up sets. GUI thread.
class VyoFontItem : public QCheckBox
{
    Q_OBJECT

public:
    VyoFontItem(VyoFontSizeSelector *selector, int size, bool dark);
    ~VyoFontItem() override = default;

    int size() const { return m_size; }
    bool isHovered() const { return m_hovered; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dark;
    bool m_hovered = false;
    int m_size;
    QPointer<VyoFontSizeSelector> m_owner;
};
