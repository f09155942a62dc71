#pragma once

#include <QGesture>

// A pinch carries nothing: the hub's signals report it.
class VyoTwoFingerScaleGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoTwoFingerScaleGesture(QObject *parent = nullptr) : QGesture(parent) {}
};
