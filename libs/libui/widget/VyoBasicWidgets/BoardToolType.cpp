#include "BoardToolType.h"

#include <QMetaType>

namespace BoardToolType {

void registerMetaTypes()
{
    qRegisterMetaType<ShapeType>("ShapeType");
    qRegisterMetaType<EraserType>("EraserType");
    qRegisterMetaType<LineStyle>("LineStyle");
}

} // namespace BoardToolType
