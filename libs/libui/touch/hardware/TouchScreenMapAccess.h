#pragma once

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

// What restoring the touch screens' monitor assignments needs of the display
// server: the present touch screens (path "name#VID_xxxx&PID_yyyy" -> device
// id), the connected outputs (name -> geometry), the whole screen's size, and
// setting a touch screen's coordinate matrix. XTouchScreenMapAccess is the X
// server's; tests hold a table. GUI thread.
class TouchScreenMapAccess
{
public:
    virtual ~TouchScreenMapAccess() = default;

    virtual QMap<QString, int> touchScreens() = 0;
    virtual QMap<QString, QRect> outputs() = 0;
    virtual QSize screenSize() = 0;
    // Row-major 3x3; false when the device has no such matrix or refuses it.
    virtual bool setCoordinateMatrix(int device, const QVector<float> &matrix) = 0;
};
