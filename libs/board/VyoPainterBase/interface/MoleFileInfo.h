#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace VyoPainterBase {

// The record of a board's courseware file, which the board view keeps and
// the file-information command carries. The board stores, copies and streams
// it; it interprets none of its values.
struct MoleFileInfo
{
    bool valid = false;   // true in a record read from a command
    bool flag = false;
    quint64 firstValue = 0;
    quint64 secondValue = 0;
    QByteArray data;
    quint8 kind = 1;
};

} // namespace VyoPainterBase
