#include "ContentItemPictures.h"

#include "studiodesk/channelmanager/pictures/SourceItemPictures.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/SupportedFileType.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct DocumentPictures
{
    int fileType;
    const char *placeholder;
    const char *lost;
};

// The document pictures by file kind; they carry no text of a language.
const DocumentPictures kContentItemDocumentPictures[] = {
    {SupportedFileType::WordDocument, "word.png", "word_lost.png"},
    {SupportedFileType::CloudWordDocument, "word.png", "word_lost.png"},
    {SupportedFileType::EBook, "epub.png", "epub_lost.png"},
    {SupportedFileType::CloudEBook, "epub.png", "epub_lost.png"},
    {SupportedFileType::Pdf, "pdf.png", "pdf_lost.png"},
    {SupportedFileType::CloudPdf, "pdf.png", "pdf_lost.png"},
};

struct KindPicture
{
    int type;
    const char *picture;
};

const KindPicture kContentItemLivePictures[] = {
    {SourceType::SharedScreen, "screen"},  {SourceType::SharedWindow, "screen"},
    {SourceType::AirPlayMirror, "air"},    {SourceType::AndroidMirror, "air"},
};

const DocumentPictures *documentPicturesOf(int fileType)
{
    for (const DocumentPictures &entry : kContentItemDocumentPictures) {
        if (entry.fileType == fileType)
            return &entry;
    }
    return nullptr;
}

bool fileThere(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

ContentItemPictures::ContentItemPictures(SourceData source, QString resFolder, QString language)
    : m_source(std::move(source))
    , m_strResFolder(std::move(resFolder))
    , m_strLanguage(std::move(language))
{
}

QString ContentItemPictures::spec(const QString &name) const
{
    return m_strResFolder + QLatin1Char('/') + name;
}

QString ContentItemPictures::localized(const char *name) const
{
    return spec(QStringLiteral("%1_%2.png").arg(QLatin1String(name), m_strLanguage));
}

QString ContentItemPictures::cameraPicture(bool lost) const
{
    return localized(lost ? "camera_lost" : "camera");
}

QString ContentItemPictures::shareLostPicture() const
{
    return localized("screen_lost");
}

QString ContentItemPictures::pageThumbnailFile(int pageNo) const
{
    return QStringLiteral("%1/Thumbnail%2.png").arg(m_source.contentFolder).arg(pageNo);
}

bool ContentItemPictures::contentFolderHasFiles() const
{
    const QDir folder(m_source.contentFolder);
    return !m_source.contentFolder.isEmpty() && folder.exists() && !folder.isEmpty(QDir::Files | QDir::NoDotAndDotDot);
}

ContentItemPictures::Choice ContentItemPictures::firstPicture(bool cameraExists) const
{
    switch (m_source.type) {
    case SourceType::LocalCamera:
        return {cameraPicture(!cameraExists), !cameraExists};
    case SourceType::NetworkCamera:
        return {cameraPicture(false), false};
    case SourceType::Picture:
    case SourceType::SinglePageDocument:
    case SourceType::AnimatedPicture:
        return stillPicture();
    case SourceType::Audio:
    case SourceType::Video:
        return mediaPicture();
    case SourceType::MultiPageDocument:
        return pagePicture(1, false);
    default:
        break;
    }
    for (const KindPicture &kind : kContentItemLivePictures) {
        if (kind.type == m_source.type)
            return {localized(kind.picture), false};
    }
    return {};
}

ContentItemPictures::Choice ContentItemPictures::stillPicture() const
{
    const bool document = m_source.type == SourceType::SinglePageDocument;
    const QString candidate = document ? pageThumbnailFile(1) : m_source.description;
    if (fileThere(candidate))
        return {candidate, false};
    if (SourceItemPictures::isSlideShow(m_source.fileType))
        return {localized("ppt"), false};
    if (!document)
        return {localized("image_lost"), true};
    const DocumentPictures *pictures = documentPicturesOf(m_source.fileType);
    if (fileThere(m_source.contentFolder + QStringLiteral("/Page1.png")))
        return {pictures ? spec(QLatin1String(pictures->placeholder)) : candidate, false};
    return {pictures ? spec(QLatin1String(pictures->lost)) : candidate, true};
}

// A media file's frames come from the canvas; cloud media play from the
// cloud and have no local file to miss.
ContentItemPictures::Choice ContentItemPictures::mediaPicture() const
{
    const bool video = m_source.type == SourceType::Video;
    const int cloudKind = video ? SupportedFileType::CloudVideo : SupportedFileType::CloudAudio;
    if (!fileThere(m_source.description) && m_source.fileType != cloudKind)
        return {localized(video ? "video_lost" : "audio_lost"), true};
    return {localized(video ? "video" : "audio"), false};
}

QString ContentItemPictures::documentPlaceholder() const
{
    const DocumentPictures *pictures = documentPicturesOf(m_source.fileType);
    return pictures ? spec(QLatin1String(pictures->placeholder)) : QString();
}

// Slide shows and kinds without a lost picture of their own still show one.
QString ContentItemPictures::documentLostPicture() const
{
    if (const DocumentPictures *pictures = documentPicturesOf(m_source.fileType))
        return spec(QLatin1String(pictures->lost));
    return localized(SourceItemPictures::isSlideShow(m_source.fileType) ? "ppt_lost" : "document_lost");
}

ContentItemPictures::Choice ContentItemPictures::pagePicture(int pageNo, bool alreadyLost) const
{
    if (m_source.type != SourceType::MultiPageDocument)
        return {};
    const QDir folder(m_source.contentFolder);
    const bool gone = m_source.contentFolder.isEmpty() || !folder.exists();
    // A slide show's pages come from its player, so only its folder must be there.
    const bool slides = SourceItemPictures::isSlideShow(m_source.fileType);
    const bool lost = alreadyLost || gone || (!contentFolderHasFiles() && !slides);
    if (lost)
        return {documentLostPicture(), true};
    Choice choice;
    choice.path = pageThumbnailFile(pageNo);
    if (!QFileInfo::exists(choice.path)) {
        const QString placeholder = documentPlaceholder();
        if (!placeholder.isEmpty())
            choice.path = placeholder;
    }
    if (!slides) {
        choice.pageBaseSize = SourceItemPictures::firstPageSize(m_source);
        choice.pageBaseSizeFound = true;
    }
    return choice;
}

