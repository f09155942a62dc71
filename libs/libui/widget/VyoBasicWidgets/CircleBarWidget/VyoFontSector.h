#pragma once

#include "VyoBasicWidgets/CircleBarWidget/BoardBrushTool.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoColorSector.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoFontExtend.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoLineTypeSector.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoShapeSector.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSizeSector.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// The circle menu's pen pop-out: the colour ring just outside the inner
// ring, and line type, shape and size on the right of the outer ring, or
// only a small tab when folded. Its children lie on one centre, each masked
// to its own sector; it reports the current pen and the chalk tool's images.
class VYOBASICWIDGETS_EXPORT VyoFontSector : public QWidget
{
    Q_OBJECT

public:
    // outerRadius and innerRadius bound the colour ring; radius the outer ring.
    VyoFontSector(double outerRadius, double innerRadius, double radius, double scale, QWidget *parent);

    // Each answers with the fallback named last when its sector is gone.
    int color() const;          // 0xFFFFFF
    int lineStyle() const;      // 0
    int shapeType() const;      // 0
    int penSize() const;        // 1
    bool isColorExtended() const;   // false
    BoardBrushTool brushTool() const;
    // The chalk tool's unchecked and checked images for the current pen.
    QStringList chalkNormalImages() const;
    QStringList chalkImages() const;

    void selectColorIndex(int n);
    // Wraps from 11 to 0.
    void selectNextColor();
    // Wraps from 0 to 11.
    void selectPreviousColor();
    void selectShapeIndex(int n);
    void selectShapeType(int value);
    // Without a report.
    void setSizeIndex(int n);

    void showSectors();
    void showExtendOnly();
    void setMoved(bool moved);
    QPainterPath sizeIndicatorPath() const;
    void updateRadius(double outerRadius, double innerRadius, double radius, double scale);
    int revealAngle() const { return m_revealDegrees; }
    // Masks the pop-out to a pie from 0 degrees over a.
    void setRevealAngle(int a);


signals:
    void fontStyleChanged();
    void updateUI();
    void showFontWidget();
    void track(const QString &event, const QString &object, const QString &value);

private slots:
    void onFontChanged();

private:
    void centreChildren();
    void setChildrenMask();
    QStringList chalkImageList(const QString &prefix) const;

    double m_outerRadius;
    double m_innerRadius;
    double m_radius;
    double m_scale;
    QWidget *m_owner;
    int m_revealDegrees = 0;
    QPointer<VyoColorSector> m_colorSector;
    QPointer<VyoLineTypeSector> m_lineTypeSector;
    QPointer<VyoShapeSector> m_shapeSector;
    QPointer<VyoSizeSector> m_sizeSector;
    QPointer<VyoFontExtend> m_extendHandle;
};
