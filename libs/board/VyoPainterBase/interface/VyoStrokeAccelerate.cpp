/*
 * Builds the settings widget, handing the parent to QWidget for ownership.
 */
#include "VyoStrokeAccelerate.h"

namespace VyoPainterBase {

VyoStrokeAccelerate::VyoStrokeAccelerate(QWidget *parent)
    : QWidget(parent)
{
}

} // namespace VyoPainterBase
