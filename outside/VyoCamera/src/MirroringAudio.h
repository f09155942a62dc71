#pragma once

class AudioPlayer;

// The newest player of the mirrored-phone type (6) still alive, or null;
// the phone-mirroring receiver plays the phone's sound through it. Owner's
// thread only.
AudioPlayer *mirroringAudioPlayer();
