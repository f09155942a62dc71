#pragma once

#include "VyoBasicWidgets/FontSizeInterface.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <vector>

class FontSizeSelector;

// The text size box (136 x 40): an "AA" icon, a rounded box with the current
// size and an arrow; a press opens the size list below it. One sigClickIndex
// (the list position) per pick, from the list or a write-pad confirm.
class VYOBASICWIDGETS_EXPORT FontSizeWidget : public QWidget, public FontSizeInterface
{
    Q_OBJECT

public:
    // The list is a child of popupParent; without one the box owns it.
    FontSizeWidget(QWidget *popupParent, const std::vector<int> &sizes, bool dark);
    ~FontSizeWidget() override;

    void nextWritePadSelect() override;
    void backWritePadSelect() override;
    void sureWritePadSelect() override;
    int getCurrentIndex() override { return m_currentIndex; }
    void setCurrenIndex(int index) override;
    int getCurrentWritePadSelect() override { return m_writePadSelect; }
    void resetWritePadSelect() override;
    void hideFontSelectPopup();
    FontSizeSelector *popup() const { return m_popup.data(); }

signals:
    void sigClickIndex(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onPopupPicked(int index);

    QPointer<QWidget> m_popupParent;
    std::vector<int> m_sizes;
    bool m_dark;
    int m_currentIndex = 0;
    int m_writePadSelect = -1;
    // Gone with its parent when that parent goes first.
    QPointer<FontSizeSelector> m_popup;
    QImage m_textIcon;
    QImage m_arrowDown;
    QImage m_arrowUp;
    QImage m_arrowDownOuter;
    QImage m_arrowUpOuter;
    QImage m_textIconOuter;
    // Owned here only when there was no pop-up parent to own it.
    bool m_ownsPopup;
};
