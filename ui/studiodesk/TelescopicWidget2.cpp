/*
 * Hands the picture path to the base class's shared rebuild with its own log line.
 */
#include "TelescopicWidget2.h"

TelescopicWidget2::TelescopicWidget2(QWidget *parent)
    : TelescopicWidget(parent)
{
}

void TelescopicWidget2::setBackImage(QString path)
{
    applyBackImage(path, "TelescopicWidget2::setBackImage call NinePatch");
}
