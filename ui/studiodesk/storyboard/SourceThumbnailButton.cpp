/*
 * Draws a source's picture from a pixmap rendered ahead of painting. Each setter changes its part
 * of the state and calls renderThumbnail, which rebuilds the pixmap for the current device pixel
 * ratio; painting reuses it until that ratio changes.
 */
#include "SourceThumbnailButton.h"

#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"

#include <QPainter>

namespace {

const QSize kThumbnailSize(82, 48);
constexpr qreal kThumbnailRadius = 6.0;

} // namespace

SourceThumbnailButton::SourceThumbnailButton(QWidget *parent) : QPushButton(parent) {}

void SourceThumbnailButton::setSourceOption(const CurrentSceneSourceOption &option, int page, bool pageStrip)
{
    // Just the picture of the asked page is kept; the option's other fields are not copied.
    m_sourceOption.thumbnail = sourceOptionImage(option, page);
    m_showsPageStrip = pageStrip;
    renderThumbnail();
}

void SourceThumbnailButton::showPlaceholder()
{
    m_placeholder = true;
    renderThumbnail();
}

void SourceThumbnailButton::renderThumbnail()
{
    m_renderedPixelRatio = devicePixelRatioF();
    m_pixmap = renderSourceOptionThumbnail(m_sourceOption, 1, kThumbnailSize, kThumbnailRadius, m_renderedPixelRatio,
                                           true, m_showsPageStrip, m_placeholder);
    setIcon(QIcon(m_pixmap));
}

void SourceThumbnailButton::paintEvent(QPaintEvent *)
{
    // The stored ratio starts at 0, so a first paint before any setter renders too. The repaint
    // that setIcon requests finds the ratios equal and does not render again.
    if (!qFuzzyCompare(devicePixelRatioF(), m_renderedPixelRatio))
        renderThumbnail();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}
