#include "ChannelControlPictures.h"

#include <iterator>

namespace {

const char kChannelControlPicturesFolder[] = ":/surface/resources/surface/scenepreview/";

const char *const kFiles[] = {
    "handling.png", "hoverhandle.png", "itemscale.png", "itemscale_hover.png", "itemrestore.png",
    "itemrestore_hover.png", "leftscale.png", "leftscale_hover.png", "leftrestore.png", "leftrestore_hover.png",
    "top.png", "top_hover.png", "righttop.png", "righttop_hover.png", "imagebk.png",
    "camerasetbk_normal.png", "cameraset.png", "sethoverbk.png", "circleicon.png", "circlehoverbk.png",
    "recticon.png", "recthoverbk.png", "preview_avbg.png", "play.png", "play_hover.png",
    "pause.png", "pause_hover.png", "preview_avvolume.png", "preview_avvolume_hover.png",
    "preview_avvolume_mute.png", "preview_avvolume_mute_hover.png", "preview_avloop.png",
    "preview_avloop_hover.png", "preview_avloop_check.png", "preview_avloop_check_hover.png",
    "preview_volumebg.png", "preview_speedbg.png", "pagebk.png", "preview_previous.png", "preview_next.png",
    "preview_previous_hover.png", "preview_next_hover.png", "showsharebk.png", "showshare.png",
    "showshare_hover.png", "airplaybg.png", "airplayclip.png", "airplayclip_check.png",
    "airplayclip_checkhover.png", "airplayclip_hover.png",
};

} // namespace

ChannelControlPictures::ChannelControlPictures()
{
    m_pictures.reserve(int(std::size(kFiles)));
    for (const char *file : kFiles)
        m_pictures.append(QPixmap(path(QLatin1String(file))));
}

const QPixmap &ChannelControlPictures::picture(const QString &fileName) const
{
    static const QPixmap none;
    for (int i = 0; i < int(std::size(kFiles)); ++i) {
        if (fileName == QLatin1String(kFiles[i]))
            return m_pictures.at(i);
    }
    return none;
}

QString ChannelControlPictures::audioPicture()
{
    return QLatin1String(kChannelControlPicturesFolder) + QLatin1String("audioitem.png");
}

QString ChannelControlPictures::audioLoadingPicture(bool chinese)
{
    return chinese ? QLatin1String(kChannelControlPicturesFolder) + QLatin1String("audioloading_zh.png")
                   : QLatin1String(kChannelControlPicturesFolder) + QLatin1String("audioloading_en.png");
}

QString ChannelControlPictures::path(const QString &fileName)
{
    return QLatin1String(kChannelControlPicturesFolder) + fileName;
}
