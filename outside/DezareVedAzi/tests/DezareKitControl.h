#pragma once

#include "DezareVedAzi.h"

#include <QByteArray>
#include <string>

// Tests only: makes the kit see pens. Each call runs the kit's callback on a
// thread of its own, as the real kit does, and returns once it has run.
namespace DezareKitControl {

void arrive(SkizzeDevice device, const std::string &path);
// A record as the pen sends it (26 bytes for a whole one).
void send(SkizzeDevice device, const QByteArray &record);
void remove(SkizzeDevice device);
bool rawDataEnabled(SkizzeDevice device, int index);

}
