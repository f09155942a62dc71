/*
 * Constructs and destroys the gesture, whose point list starts empty.
 */
#include "VyoMultiWrittingGesture.h"

VyoMultiWrittingGesture::VyoMultiWrittingGesture(QObject *parent)
    : QGesture(parent)
{
}

VyoMultiWrittingGesture::~VyoMultiWrittingGesture() = default;
