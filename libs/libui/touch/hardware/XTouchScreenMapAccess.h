#pragma once

#include "TouchScreenMapAccess.h"

// The X server's touch screens (XInput devices with a direct touch class),
// connected XRandR outputs, and each device's "Coordinate Transformation
// Matrix", over Qt's X connection. Without X or its extensions it lists
// nothing. GUI thread.
class XTouchScreenMapAccess : public TouchScreenMapAccess
{
public:
    QMap<QString, int> touchScreens() override;
    QMap<QString, QRect> outputs() override;
    QSize screenSize() override;
    bool setCoordinateMatrix(int device, const QVector<float> &matrix) override;
};
