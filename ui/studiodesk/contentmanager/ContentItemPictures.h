#pragma once

#include "studiodesk/SourceData.h"

#include <QSize>
#include <QString>

// The pictures of one content tile's source: its first picture, the pictures
// of a document's pages, the placeholders of its kind and language and the
// lost pictures of a source found missing. Reads the file system only and
// never changes after construction, so page answers may come from any thread.
class ContentItemPictures
{
public:
    struct Choice
    {
        QString path;
        // The source's file, content folder or camera is missing.
        bool lost = false;
        // The first readable page picture of a document; 0 by 0 when none.
        QSize pageBaseSize{0, 0};
        bool pageBaseSizeFound = false;
    };

    // language is the interface language's suffix of the pictures, see
    // SourceItemPictures::pictureLanguage.
    ContentItemPictures(SourceData source, QString resFolder, QString language);

    // The first picture; cameraExists is asked of local cameras only.
    Choice firstPicture(bool cameraExists) const;
    // The picture of page pageNo (from 1) of a multi-page document; empty for
    // other kinds. A source already lost keeps its lost picture.
    Choice pagePicture(int pageNo, bool alreadyLost) const;
    QString cameraPicture(bool lost) const;
    QString shareLostPicture() const;
    // The cached picture file of a slide page (index from 0).
    QString pageThumbnailFile(int pageNo) const;
    bool contentFolderHasFiles() const;

private:
    QString spec(const QString &name) const;
    QString localized(const char *name) const;
    Choice stillPicture() const;
    Choice mediaPicture() const;
    QString documentPlaceholder() const;
    QString documentLostPicture() const;

    const SourceData m_source;
    const QString m_strResFolder;
    const QString m_strLanguage;
};
