#include "CMirrorAndroid.h"

// No companion-app receiver is started by this library yet, so none can run.
void CMirrorAndroid::releaseServer()
{
}
