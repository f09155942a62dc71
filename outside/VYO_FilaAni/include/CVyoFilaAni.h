#pragma once

// The animated-figure library: renders the 3D figure of the avatar background.
class CVyoFilaAni
{
public:
    // Frees everything the library holds for the process. The image engine
    // calls it once the last scene is gone; a later figure loads afresh.
    static void myExit();

    // How many times myExit() has run in this process.
    static int exitCount();
};
