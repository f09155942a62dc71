#pragma once

#include "VyoBasicWidgets/BoardToolType.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

class BackgroundDecoration;

// Base of the eraser pickers: the chosen eraser kind, rubberChanged with a
// BoardToolType::EraserType value (3 = the owner clears the board), and
// hiding 10 ms after the pointer leaves, once it had entered.
class VYOBASICWIDGETS_EXPORT RubberSelectWidget : public QWidget
{
    Q_OBJECT

public:
    RubberSelectWidget(int eraserType, QWidget *parent);

    BoardToolType::EraserType getRubberType() const;
    void setLeaveHide(bool leaveHide);

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void rubberChanged(int eraserType);

protected:
    // The panels' common look: translucent, the dark rounded background
    // (returned, for the light switch) and their style sheet.
    BackgroundDecoration *applyPanelLook();
    // The thin line between the clear button and the sizes.
    static QWidget *createSeparator();
    // Draws the style-sheet background, so sheets apply to the panels.
    void paintStyledBackground();

    int m_eraserType;

private:
    bool m_leaveHide = true;
    bool m_entered = false;
};
