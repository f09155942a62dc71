#pragma once

#include "studiodesk/storyboard/CurrentSceneSourceOption.h"

#include <QPixmap>
#include <QPushButton>

class SourceThumbnailButtonTestAccess;

// A storyboard cell's source picture as a button: only the rendered
// thumbnail is drawn, rendered again when the device pixel ratio changes.
// Interface thread.
class SourceThumbnailButton : public QPushButton
{
public:
    explicit SourceThumbnailButton(QWidget *parent = nullptr);

    // Takes the picture of the source's page; pageStrip for sources of two or more pages.
    void setSourceOption(const CurrentSceneSourceOption &option, int page, bool pageStrip);
    // The picture glyph of a cell that shows no source.
    void showPlaceholder();
    void renderThumbnail();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::SourceThumbnailButtonTestAccess;

    CurrentSceneSourceOption m_sourceOption;
    QPixmap m_pixmap;
    qreal m_renderedPixelRatio = 0;
    bool m_showsPageStrip = false;
    bool m_placeholder = false;
};
