#include "CMirrorApple.h"

// No AirPlay receiver is started by this library yet, so none can run.
void CMirrorApple::releaseServer()
{
}
