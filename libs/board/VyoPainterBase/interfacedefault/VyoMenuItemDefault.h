#pragma once

#include "VyoPainterBase/interface/VyoMenuItem.h"

#include <QString>

namespace VyoPainterBase {

// A menu entry drawn from one of six state images (SVG or raster); a colour
// entry takes its images from the palette icon of its colour. GUI thread.
class VyoMenuItemDefault : public VyoMenuItem
{
public:
    VyoMenuItemDefault();

    // A border (line) colour entry for true, a fill colour entry for false.
    void setColorKind(bool border) { m_colorKind = border ? 1 : 0; }
    bool isBorderKind() const { return m_colorKind == 1; }
    void setImages(const QString &checked, const QString &normal, const QString &checkedHover,
                   const QString &hover);
    void setUnusableImages(const QString &checkedUnusable, const QString &unusable);

    void setItemColor(const QColor &color) override;
    void updateUI() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The image path the current state selects.
    QString currentImage() const;
    // The palette icon of the colour (snapped to the board palette) for a
    // border or fill entry, on or off, with or without hover; empty for a
    // colour the palette cannot name.
    static QString colorImagePath(bool border, const QColor &color, bool on, bool hover);

private:
    quint8 m_colorKind = 0;
    QString m_checkedImage;
    QString m_normalImage;
    QString m_checkedHoverImage;
    QString m_hoverImage;
    QString m_unusableImage;
    QString m_checkedUnusableImage;
};

} // namespace VyoPainterBase
