#include "BoardItemViewMaker.h"

namespace VyoPainterBase {

void BoardItemViewMaker::install(Kind kind, Make make)
{
    makers()[int(kind)] = make;
}

BoardItemView *BoardItemViewMaker::make(Kind kind, BaseItemData &data)
{
    const Make make = makers()[int(kind)];
    return make ? make(data) : nullptr;
}

BoardItemViewMaker::Make *BoardItemViewMaker::makers()
{
    static Make table[int(Kind::Count)] = {};
    return table;
}

} // namespace VyoPainterBase
