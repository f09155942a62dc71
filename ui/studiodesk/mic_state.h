#pragma once

#include <QMetaType>

// The microphone state the tool-bar microphone buttons show and ask for.
// Plain values: the buttons store and compare it as an int, so any int is
// a value (an unknown one shows nothing).
enum mic_state : int {
    mic_normal = 0,  // a microphone is selected and not muted
    mic_muted = 1,
    mic_none = 2,    // no microphone selected
};

Q_DECLARE_METATYPE(mic_state)
