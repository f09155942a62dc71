#pragma once

#include <QSize>

// The animated-figure library: renders the 3D figure of the avatar
// background. One figure for the process; any thread may call, one call runs
// at a time.
class CVyoFilaAni
{
public:
    // Loads the figure file at modelPath for frames of width by height
    // (flag is always 1). False for a file that is missing, too large, broken
    // or of another format, and for a size of 0: nothing is loaded then.
    static bool initEncryptedFile(const char *modelPath, int width, int height, int flag);

    // The figure drawn over the camera picture (with body) or over a
    // background picture, both RGBA8888 of width by height, driven by the
    // face's coefficients: 0 the mouth's opening, 1 and 2 the closure of each
    // eye (0 to 1), 49 to 51 the head's rotation about x, y and z in degrees;
    // a shorter list leaves the rest neutral. Returns outputSize() RGBA8888
    // pixels owned by the library, valid until the next call; null while no
    // figure is loaded or for a picture it cannot read.
    static unsigned char *getImgRGBA8withBody(float *coefficients, int count, unsigned char *pixels,
                                              int bytesPerPixel, int width, int height, unsigned char *, int *,
                                              int *);
    static unsigned char *getImgRGBA8withBackImg(float *coefficients, int count, unsigned char *pixels,
                                                 int bytesPerPixel, int width, int height, unsigned char *, int *,
                                                 int *);

    // The size of the pictures for frames of width by height: 1280 on the
    // longer side, the other in proportion, snapped to 720 within 3 pixels.
    static QSize outputSize(int width, int height);

    // Frees everything the library holds for the process. The image engine
    // calls it once the last scene is gone; a later figure loads afresh.
    static void myExit();

    // How many times myExit() has run in this process.
    static int exitCount();
};
