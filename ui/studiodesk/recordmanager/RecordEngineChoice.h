#pragma once

#include <QString>

// The recorder engine a start asks for, by the user's encoding setting: the
// hardware engines where the setting names one, else the software engine.
// Pushes never use the second hardware engine.
class RecordEngineChoice
{
public:
    static QString forRecording(int encodeWay);
    static QString forPush(int encodeWay);
};
