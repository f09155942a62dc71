#pragma once

#include "studiodesk/contentmanager/ContentSourceSink.h"

#include <QString>

class EpisodeInfoManager;

// The file sources a content area adds: videos and audio, pictures, which
// are backed up into the studio's store first, and documents, which become
// sources once a transfer has prepared them. A file the area holds already
// is selected instead. GUI thread.
class ContentFileSources
{
public:
    // The area the sources go to.
    class Area : public ContentSourceSink
    {
    public:
        virtual bool isTransferPending(const QString &md5) const = 0;
        // A prepared file becomes a source; its id, empty when it did not.
        virtual QString addPreparedFile(const QString &md5) = 0;
        virtual void startTransfer(int fileType, const QString &path, const QString &md5, const QString &name,
                                   const QString &suffix) = 0;

    protected:
        ~Area() = default;
    };

    ContentFileSources(EpisodeInfoManager *store, Area &area);

    // By the file's kind (a SupportedFileType code); other kinds add nothing.
    void add(int fileType, const QString &path, const QString &md5, const QString &name, const QString &suffix);
    void addMedia(int fileType, const QString &description, const QString &md5, const QString &name,
                  const QString &suffix);
    void addPicture(int fileType, const QString &path, const QString &md5, const QString &suffix);
    // A cloud-drive file, known by its address's digest. The address is
    // logged without its query or user part: it may carry an access signature.
    void addCloudFile(int fileType, const QString &name, const QString &description, const QString &suffix,
                      const QString &uniqueUrl);
    // A file in use elsewhere becomes a source at once; any other is transferred first.
    void addDocument(int fileType, const QString &path, const QString &md5, const QString &name,
                     const QString &suffix);

private:
    EpisodeInfoManager *m_pStore = nullptr;
    Area &m_area;
};
