#pragma once

#include "touch/Gesture/VyoGestureRecognizer.h"

// Whether a recogniser has ended its recognition and not yet gone idle.
class GestureRecognizerTestAccess
{
public:
    static bool isEnded(const VyoGestureRecognizer &recognizer)
    {
        return recognizer.m_state == VyoGestureRecognizer::Ended;
    }
};
