#include "VyoExternalMediaManager.h"

#include <QDebug>

VyoExternalMediaManager *VyoExternalMediaManager::instance()
{
    static VyoExternalMediaManager manager;
    return &manager;
}

int VyoExternalMediaManager::stopPlayerAudio()
{
    qInfo() << "VyoExternalMediaManager::stopPlayerAudio: no audio is playing";
    return 0;
}
