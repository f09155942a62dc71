#pragma once

// The group of the voice list a voice came from.
enum class CurrentSceneTtsVoiceCategory
{
    Female = 0,  // "female"
    Male = 1,    // "male"
    Other = 2,   // "other"
};
