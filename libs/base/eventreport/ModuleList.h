#pragma once

#include <QJsonArray>

// The loaded ELF images of this process ("debug_meta" of an event), so a
// server can symbolicate addresses: file, load address, size and build id.
class ModuleList
{
public:
    static QJsonArray images();
};
