#include "vyoimage/WritablePixels.h"

WritablePixels WritablePixels::of(QImage &picture)
{
    // bits() detaches first; the layout is read from what it left.
    uchar *const data = picture.bits();
    if (!data)
        return {};
    return {data, int(picture.bytesPerLine()), picture.sizeInBytes()};
}
