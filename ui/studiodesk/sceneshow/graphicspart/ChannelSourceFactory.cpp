#include "ChannelSourceFactory.h"

#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "SettingsDataManager.h"
#include "studiodesk/SourceType.h"
#include "VyoUtils.h"
#include "msgTransManager.h"

#include <QWidget>

ChannelSourceFactory::Group ChannelSourceFactory::groupOf(int sourceType)
{
    switch (sourceType) {
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
        return Camera;
    case SourceType::Video:
    case SourceType::Audio:
        return Media;
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument:
        return PictureOrDocument;
    case SourceType::SharedWindow:
        return WindowShare;
    case SourceType::SharedScreen:
        return DesktopShare;
    case SourceType::AirPlayMirror:
        return AirPlay;
    case SourceType::AndroidMirror:
        return CompanionMirror;
    case SourceType::AnimatedPicture:
        return AnimatedPicture;
    default:
        return None;
    }
}

ChannelSourceFactory::Group ChannelSourceFactory::mirrorGroupOf(const SourceKind &kind)
{
    if (kind.started != 1)
        return None;
    if (kind.mirrorType == SourceType::AndroidMirror)
        return CompanionMirror;
    if (kind.mirrorType == SourceType::AirPlayMirror)
        return AirPlay;
    return None;
}

QSharedPointer<CFileBase> ChannelSourceFactory::createMirror(int sceneId, int channelId, const SourceKind &kind)
{
    switch (mirrorGroupOf(kind)) {
    case CompanionMirror:
        return QSharedPointer<CFileBase>(new CMirrorAndroid(sceneId, channelId));
    case AirPlay:
        return QSharedPointer<CFileBase>(new CMirrorApple(sceneId, channelId));
    default:
        return {};
    }
}

bool ChannelSourceFactory::openMirrorAudio(const SourceKind &kind)
{
    switch (mirrorGroupOf(kind)) {
    case CompanionMirror:
        return CMirrorAndroid::openAudio();
    case AirPlay:
        return CMirrorApple::openAudio();
    default:
        return false;
    }
}

int ChannelSourceFactory::shareCaptureMode(int shareKind)
{
    return shareKind == SourceType::SharedWindow ? SSCapture_Window : SSCapture_Screen;
}

QList<QWidget *> ChannelSourceFactory::shareExclusions(int shareKind)
{
    QList<QWidget *> widgets;
    if (QWidget *mainWindow = VyoUtils::liveTopLevelWidget(SettingsDataManager::Instance()->getMainWndPtr()))
        widgets.append(mainWindow);
    if (shareKind != SourceType::SharedScreen)
        return widgets;
    for (quint64 id : msgTransManager::getInstance()->filteredWinIds()) {
        QWidget *created = QWidget::find(WId(id));
        if (created && !widgets.contains(created))
            widgets.append(created);
    }
    return widgets;
}
