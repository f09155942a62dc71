/*
 * Creates the shared grab band values on first use.
 */
#include "widgets/FramelessHelperSettings.h"

FramelessSharedValues &FramelessSharedValues::instance()
{
    static FramelessSharedValues values;
    return values;
}
