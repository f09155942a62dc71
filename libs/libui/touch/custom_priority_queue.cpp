#include "custom_priority_queue.h"

// The drawing board and the eraser cluster share one instantiation.
template class custom_priority_queue<VyoXGesturePoint>;
