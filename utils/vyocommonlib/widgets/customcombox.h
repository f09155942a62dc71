#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QComboBox>
#include <QTimer>

// A combo box whose text field shows the start of the current text but takes
// no typing: a left press anywhere on it opens the list as the arrow would;
// right presses and context menus on it are swallowed. Presses within 100 ms
// of the list opening or closing do nothing more, so the press that closes
// the list does not open it again.
class VYOCOMMONLIB_EXPORT customcombox : public QComboBox
{
    Q_OBJECT

public:
    explicit customcombox(QWidget *parent = nullptr);

    void setVisableCount(int count);
    void setLineEditWidth(int width);
    // Gap between the box and a list that opens below or above it.
    void setSpacingBetweenComboxAndPopupWidget(int gap);

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromField(QMouseEvent *event);
    void applyPopupGap();

    QTimer m_clickGuard;
    int m_popupGap = 4;
};
