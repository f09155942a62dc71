#pragma once

#include <QPushButton>
#include <QString>

// A push button that shows the studio's tool tip centred 30 px above itself
// while hovered. The text follows its state: the checked text when checked
// (also when disabled), else the disabled text when disabled, else the tip.
class CommonTooltipButton : public QPushButton
{
    Q_OBJECT

public:
    CommonTooltipButton(const QString &toolTip, const QString &checkedToolTip, const QString &disabledToolTip,
                        QWidget *parent = nullptr);

    // Shows the tip now; hideOnLeave arms hiding it when the pointer leaves.
    void updateToolTip(bool hideOnLeave);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_strToolTip;
    QString m_strCheckedToolTip;
    QString m_strDisabledToolTip;
    bool m_bHideOnLeave = false;
};
