#pragma once

#include <QByteArray>
#include <QList>

// The EDID output property of every XRandR output of the application's X
// screen; nothing off X11 or without the RandR extension.
class XRandrEdid
{
public:
    static QList<QByteArray> outputEdids();
};
