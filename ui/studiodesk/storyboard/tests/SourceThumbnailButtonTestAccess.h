#pragma once

#include "studiodesk/storyboard/SourceThumbnailButton.h"

// The picture the button last rendered and the pixel ratio it rendered for.
class SourceThumbnailButtonTestAccess
{
public:
    static qreal renderedPixelRatio(const SourceThumbnailButton &button) { return button.m_renderedPixelRatio; }
    static QPixmap thumbnail(const SourceThumbnailButton &button) { return button.m_pixmap; }
};
