#include "ChannelFilterGateway.h"

#include "vyoimage/OpenglImageManager.h"

#include <QDebug>

void ChannelFilterGateway::set(ImageFilterType kind, FilterParaType code, void *value) const
{
    set(m_iSceneFilterId, m_iChannelFilterId, kind, code, value);
}

void ChannelFilterGateway::remove(ImageFilterType kind) const
{
    remove(m_iSceneFilterId, m_iChannelFilterId, kind);
}

void ChannelFilterGateway::set(int sceneId, int channelId, ImageFilterType kind, FilterParaType code,
                               void *value) const
{
    qInfo() << "FILTERS--set-sceneId:" << sceneId << "--channelId:" << channelId << "--ImageFilterType:" << int(kind)
            << "--FilterParaType:" << int(code);
    if (kind == AVATAR_3D_FILTER && m_bScenePaused && m_bSettingsViewShown)
        return;
    OpenglImageManager::instance()->setChannelFilterParas(sceneId, channelId, kind, code, value);
}

void ChannelFilterGateway::remove(int sceneId, int channelId, ImageFilterType kind)
{
    qInfo() << "FILTERS--remove--sceneId:" << sceneId << "--channelId:" << channelId
            << "--ImageFilterType:" << int(kind);
    OpenglImageManager::instance()->removeChannelImageFilter(sceneId, channelId, kind);
}
