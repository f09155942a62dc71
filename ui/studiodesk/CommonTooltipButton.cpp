/*
 * Shows a custom tool tip above the button when the pointer enters and hides it on leaving, with a
 * text chosen by the button's state.
 */
#include "CommonTooltipButton.h"

#include "QCustomToolTip.h"

namespace {
const int kButtonTipDisplayMs = 60000;
const int kTipRise = 30;
} // namespace

CommonTooltipButton::CommonTooltipButton(const QString &toolTip, const QString &checkedToolTip,
                                         const QString &disabledToolTip, QWidget *parent)
    : QPushButton(parent)
    , m_strToolTip(toolTip)
    , m_strCheckedToolTip(checkedToolTip)
    , m_strDisabledToolTip(disabledToolTip)
{
}

void CommonTooltipButton::updateToolTip(bool hideOnLeave)
{
    m_bHideOnLeave = hideOnLeave;
    const QPoint anchor = mapToGlobal(QPoint(width() / 2, -kTipRise));
    // Checked is tested before disabled, so a button that is both shows the checked text.
    QString text = m_strToolTip;
    if (isChecked())
        text = m_strCheckedToolTip;
    else if (!isEnabled())
        text = m_strDisabledToolTip;
    QCustomToolTip::showWidgetToolTip(anchor, text, this, kButtonTipDisplayMs, QCustomToolTip::Top, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9, 13,
                                      6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // The tip's width depends on its text, so it is centred only after being shown: anchor x 500
    // and width 120 put its left edge at 440.
    tip->move(anchor.x() - tip->width() / 2, anchor.y());
}

void CommonTooltipButton::enterEvent(QEvent *event)
{
    updateToolTip(true);
    QPushButton::enterEvent(event);
}

void CommonTooltipButton::leaveEvent(QEvent *event)
{
    // After updateToolTip(false) the tip outlasts the pointer's leaving; the next entry sets the
    // flag again.
    if (m_bHideOnLeave)
        QCustomToolTip::hideText();
    QPushButton::leaveEvent(event);
}
