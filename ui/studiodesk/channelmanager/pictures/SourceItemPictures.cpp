#include "SourceItemPictures.h"

#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"
#include "SettingsDataManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImage>

namespace {

const char kSourceItemPictureFolder[] = ":/surface/resources/surface/channel/";

struct PlaceholderName
{
    SourceItemPictures::Placeholder which;
    const char *name;
};

const PlaceholderName kSourceItemPlaceholderNames[] = {
    {SourceItemPictures::CameraPicture, "camera"},
    {SourceItemPictures::CameraLostPicture, "camera_lost"},
    {SourceItemPictures::FilePicture, "file"},
    {SourceItemPictures::FileLostPicture, "file_lost"},
    {SourceItemPictures::VideoPicture, "video"},
    {SourceItemPictures::VideoLostPicture, "video_lost"},
    {SourceItemPictures::AudioPicture, "audio"},
    {SourceItemPictures::AudioLostPicture, "audio_lost"},
    {SourceItemPictures::SharingPicture, "screensharing"},
    {SourceItemPictures::SharingLostPicture, "screensharing_lost"},
};

} // namespace

QString SourceItemPictures::currentPictureLanguage()
{
    return pictureLanguage(SettingsDataManager::Instance()->getLanguage());
}

QString SourceItemPictures::pictureLanguage(const QString &interfaceLanguage)
{
    if (interfaceLanguage == QLatin1String("zh") || interfaceLanguage == QLatin1String("zh-tw"))
        return QStringLiteral("cn");
    return QStringLiteral("en");
}

QString SourceItemPictures::placeholderPath(Placeholder which) const
{
    for (const PlaceholderName &entry : kSourceItemPlaceholderNames) {
        if (entry.which == which)
            return QStringLiteral("%1%2_%3.png").arg(QLatin1String(kSourceItemPictureFolder),
                                                     QLatin1String(entry.name), m_language);
    }
    return QString();
}

bool SourceItemPictures::isSlideShow(int fileType)
{
    return fileType == SupportedFileType::SlideShow || fileType == SupportedFileType::CloudSlideShow;
}

SourceItemPictures::Choice SourceItemPictures::choose(const SourceData &source, const QString &coverPath,
                                                      bool cameraExists) const
{
    switch (source.type) {
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera:
        if (cameraExists)
            return {placeholderPath(CameraPicture), false, false};
        return {placeholderPath(CameraLostPicture), true, false};
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::AnimatedPicture:
        return chooseStill(source);
    case SourceType::Video:
    case SourceType::Audio:
        return chooseMedia(source, coverPath);
    case SourceType::SharedScreen:
    case SourceType::SharedWindow:
    case SourceType::AirPlayMirror:
    case SourceType::AndroidMirror:
        return {placeholderPath(SharingPicture), false, false};
    case SourceType::MultiPageDocument:
        return chooseMultiPage(source);
    default:
        return {};
    }
}

SourceItemPictures::Choice SourceItemPictures::chooseStill(const SourceData &source) const
{
    const bool document = source.type == SourceType::SinglePageDocument;
    const QString candidate =
        document ? source.contentFolder + QStringLiteral("/Thumbnail1.png") : source.description;
    if (!candidate.isEmpty() && QFileInfo::exists(candidate))
        return {candidate, false, false};
    if (isSlideShow(source.fileType))
        return {placeholderPath(FilePicture), false, false};
    if (document && QFileInfo::exists(source.contentFolder + QStringLiteral("/Page1.png")))
        return {placeholderPath(FilePicture), false, false};
    return {placeholderPath(FileLostPicture), true, true};
}

SourceItemPictures::Choice SourceItemPictures::chooseMedia(const SourceData &source, const QString &coverPath) const
{
    const bool video = source.type == SourceType::Video;
    Choice choice;
    choice.path = !coverPath.isEmpty() && QFileInfo::exists(coverPath)
                      ? coverPath
                      : placeholderPath(video ? VideoPicture : AudioPicture);
    // Cloud media play from the cloud: no local file to miss.
    const int exempt = video ? SupportedFileType::CloudVideo : SupportedFileType::CloudAudio;
    const bool fileThere = !source.description.isEmpty() && QFileInfo::exists(source.description);
    if (!fileThere && source.fileType != exempt) {
        choice.path = placeholderPath(video ? VideoLostPicture : AudioLostPicture);
        choice.lost = true;
    }
    return choice;
}

SourceItemPictures::Choice SourceItemPictures::chooseMultiPage(const SourceData &source) const
{
    const QDir folder(source.contentFolder);
    const bool folderThere = !source.contentFolder.isEmpty() && folder.exists();
    const bool empty = !folderThere || folder.isEmpty(QDir::Files | QDir::NoDotAndDotDot);
    // A slide show's pages come from the player, so only its folder must be there.
    if (!folderThere || (empty && !isSlideShow(source.fileType)))
        return {placeholderPath(FileLostPicture), true, true};
    Choice choice;
    const QString candidate = source.contentFolder + QStringLiteral("/Thumbnail1.png");
    choice.path = QFileInfo::exists(candidate) ? candidate : placeholderPath(FilePicture);
    if (!isSlideShow(source.fileType))
        choice.pageBaseSize = firstPageSize(source);
    return choice;
}

QSize SourceItemPictures::firstPageSize(const SourceData &source)
{
    for (int page = 1; page <= source.pageCount; ++page) {
        const QString path = QStringLiteral("%1/Page%2.png").arg(source.contentFolder).arg(page);
        if (!QFileInfo::exists(path))
            continue;
        // The header tells the size; the tile needs no pixels.
        QImageReader reader(path);
        if (reader.canRead() && reader.size().isValid())
            return reader.size();
    }
    return QSize(0, 0);
}
