#pragma once

namespace VyoPainterBase {

// The view of each kind of item, installed into the model's view maker as
// the library loads, so every item built anywhere (a command, a board file,
// a test) gets its view as before.
class ItemViewMakers
{
public:
    // On the thread that loads the library; installing again changes nothing.
    static void install();
};

} // namespace VyoPainterBase
