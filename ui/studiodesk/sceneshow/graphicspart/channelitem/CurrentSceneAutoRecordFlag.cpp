#include "CurrentSceneAutoRecordFlag.h"

CurrentSceneAutoRecordFlag &CurrentSceneAutoRecordFlag::instance()
{
    static CurrentSceneAutoRecordFlag flag;
    return flag;
}

bool isCurrentSceneAutoRecordActive()
{
    return CurrentSceneAutoRecordFlag::instance().isActive();
}

void setCurrentSceneAutoRecordActive(bool active)
{
    CurrentSceneAutoRecordFlag::instance().setActive(active);
}
