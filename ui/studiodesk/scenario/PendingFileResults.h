#pragma once

#include "studiodesk/ChannelData.h"

#include <QString>

#include <functional>

class UsingFileInfoManager;

// Files of a channel that are still uploading or converting, and the
// sources they become once finished. Records are matched by their key, and
// of several records with one key the last one counts.
class PendingFileResults
{
public:
    // Whether a transfer still works on the file of a key.
    using FileInWork = std::function<bool(const QString &md5)>;

    // The source type of a finished file: pictures, animated pictures and
    // paged documents by their kind and pages; a file without pages (audio,
    // video) by the kind's own type, else a one-page document.
    static int sourceTypeFor(int fileType, int pageCount);
    // A finished file makes a source only as a picture, an animated picture
    // or a document with pages.
    static bool hasSourceKind(int fileType, int pageCount);
    // A new source of the finished file; false when the files in use do not
    // list its key.
    static bool buildSource(const UsingFileInfoManager &usingFiles, const QString &md5, SourceData &source);
    // Position of the last pending record of the key; -1 for none.
    static int lastIndexOf(const ChannelData &channel, const QString &md5);
    // Turns the last pending record of the key into a source (selected when
    // it is the channel's only one). Nothing happens without such a record;
    // a record whose file is not listed stays pending.
    static void finish(ChannelData &channel, const QString &md5, const UsingFileInfoManager &usingFiles);
    // Marks the last pending record of the key failed.
    static void fail(ChannelData &channel, const QString &md5);
    // A record whose file is not in use yet and that no transfer works on any
    // more is marked failed; true when its file is in use, so it may become a source.
    static bool settle(TransitionData &pending, const UsingFileInfoManager &usingFiles, const FileInWork &inWork);
};
