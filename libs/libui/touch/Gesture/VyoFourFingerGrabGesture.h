#pragma once

#include <QGesture>

// The four-finger grab carries nothing: the hub's signal reports it.
class VyoFourFingerGrabGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoFourFingerGrabGesture(QObject *parent = nullptr) : QGesture(parent) {}
};
