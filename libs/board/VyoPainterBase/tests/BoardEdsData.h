#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QByteArrayList>

// Board data of the .eds form, made as the board's host writes it: the
// readers' tests and the fuzz target's seeds.
namespace BoardEdsData {

// One page of .eds data holding the blocks; lengthHighByte goes into the
// ignored top byte of each length field.
QByteArray edsData(const QByteArrayList &blocks, quint32 lengthHighByte = 0);
// The three commands of a stroke of five samples.
QByteArrayList edsStroke(const VyoPainterBase::VyoXUuid &item);

} // namespace BoardEdsData
