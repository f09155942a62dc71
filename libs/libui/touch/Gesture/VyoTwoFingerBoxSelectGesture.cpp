/*
 * The corners and the flag are plain values needing no cleanup.
 */
#include "VyoTwoFingerBoxSelectGesture.h"

VyoTwoFingerBoxSelectGesture::VyoTwoFingerBoxSelectGesture(QObject *parent)
    : QGesture(parent)
{
}

VyoTwoFingerBoxSelectGesture::~VyoTwoFingerBoxSelectGesture() = default;
