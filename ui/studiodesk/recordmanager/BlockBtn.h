#pragma once

#include <QPushButton>

// One piece's block on the segment slider; a checked block asks for the
// delete tip while the pointer is over it.
class BlockBtn : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

signals:
    void sig_needToShowTipDlg(bool bShow);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
