#pragma once

#include "studiodesk/SourceData.h"

#include <QSize>
#include <QString>

// The first picture of a source tile, chosen by source type from the files
// the source left in its content folder, and the placeholders by language.
// Reads the file system only; the tile acts on what it answers.
class SourceItemPictures
{
public:
    enum Placeholder {
        CameraPicture,
        CameraLostPicture,
        FilePicture,
        FileLostPicture,
        VideoPicture,
        VideoLostPicture,
        AudioPicture,
        AudioLostPicture,
        SharingPicture,
        SharingLostPicture,
    };

    struct Choice
    {
        QString path;
        // The source's camera or files are missing.
        bool lost = false;
        // The source's file in use is to be released.
        bool releaseFile = false;
        // The first loadable page of a multi-page document; 0 by 0 when none.
        QSize pageBaseSize{0, 0};
    };

    // language is the suffix of placeholderPath: "cn" or "en".
    explicit SourceItemPictures(QString language) : m_language(std::move(language)) {}

    // The suffix for the settings library's current language: "cn" for a
    // Chinese user interface, else "en", as only those pictures exist.
    static QString currentPictureLanguage();
    // "cn" for the Chinese interfaces, "en" for every other: a language
    // without pictures of its own shows the English ones.
    static QString pictureLanguage(const QString &interfaceLanguage);
    QString placeholderPath(Placeholder which) const;

    // coverPath is the media cover "<contentFolder>/<md5>.png" (audio and
    // video), empty when unknown; cameraExists is asked of cameras only.
    Choice choose(const SourceData &source, const QString &coverPath, bool cameraExists) const;

    static bool isSlideShow(int fileType);
    // The size of the first page picture "Page<n>.png" of the source's
    // content folder whose header reads; 0 by 0 when none does.
    static QSize firstPageSize(const SourceData &source);

private:
    Choice chooseStill(const SourceData &source) const;
    Choice chooseMedia(const SourceData &source, const QString &coverPath) const;
    Choice chooseMultiPage(const SourceData &source) const;

    QString m_language;
};
