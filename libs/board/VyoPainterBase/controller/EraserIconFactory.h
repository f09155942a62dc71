#pragma once

class QSizeF;
class QSvgRenderer;

namespace VyoPainterBase {

class EraserIcon;
class VyoXUuid;

// Makes the eraser icons of one board, painted with the idle and the active
// picture; the caller owns each icon and puts it on the scene. GUI thread
// only.
class EraserIconFactory
{
public:
    virtual EraserIcon *createEraserIcon(const VyoXUuid &id, const QSizeF &size, QSvgRenderer *idleIcon,
                                         QSvgRenderer *activeIcon) = 0;

protected:
    ~EraserIconFactory() = default;
};

} // namespace VyoPainterBase
