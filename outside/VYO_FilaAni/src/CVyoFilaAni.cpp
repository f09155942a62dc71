#include "CVyoFilaAni.h"

#include <QtDebug>

#include <atomic>

namespace {

std::atomic<int> exits{0};

} // namespace

void CVyoFilaAni::myExit()
{
    const int count = ++exits;
    qInfo().nospace() << "[CVyoFilaAni::myExit] figure resources freed (" << count << ")";
}

int CVyoFilaAni::exitCount()
{
    return exits.load();
}
