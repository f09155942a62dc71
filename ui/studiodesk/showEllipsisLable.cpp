/*
 * Measures a text against the stored maximum, then sets text, tool tip and width together;
 * setMaxWidth only takes effect at the next setEllipsisText.
 */
#include "showEllipsisLable.h"

#include <QFontMetrics>

#include <algorithm>

showEllipsisLable::showEllipsisLable(QWidget *parent)
    : QLabel(parent)
{
}

void showEllipsisLable::setMaxWidth(int maxWidth)
{
    // A negative width would be refused by setFixedWidth with a warning.
    m_iMaxWidth = std::max(0, maxWidth);
}

void showEllipsisLable::setEllipsisText(const QString &text)
{
    // Applies a style sheet's font first; otherwise the wrong font would be measured.
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    const bool elided = m_iMaxWidth < textWidth;
    setText(elided ? metrics.elidedText(text, Qt::ElideRight, m_iMaxWidth) : text);
    setToolTip(elided ? text : QString());
    setFixedWidth(text.isEmpty() ? textWidth : std::min(textWidth, m_iMaxWidth));
}
