#pragma once

#include "studiodesk/ChannelInfo.h"

#include <QString>

#include <functional>

// The files of the earlier interface's scenes and channels. Every path comes
// from a file the user can edit, so a source's path is removed only when it
// is a regular file strictly inside the user's cache folder (resolved, no
// symbolic link on the way), never a folder it names; the only folder that
// goes is the one made for the source's own file,
// "channelcontent/<its digest>", when that is its content folder. Paths are
// built only from identifiers that are plain names; anything else stays on
// disk with one log line.
class ScenarioInfoFiles
{
public:
    // Whether another source uses the file of (digest, source id).
    using UsedElsewhere = std::function<bool(const QString &md5, const QString &sourceId)>;

    explicit ScenarioInfoFiles(const QString &cacheDir) : m_cacheDir(cacheDir) {}

    // Removes the sources' files and own content folders (but for camera
    // channels, shared files, video and audio files), empties the channel's
    // source list, then removes "channelcontent/<channelId>" when it is empty.
    void removeChannelFiles(ChannelInfo &channel, const UsedElsewhere &usedElsewhere) const;
    // Removes the scene's drawing layer "edb/<sceneId>.edb".
    void removeSceneDrawing(const QString &sceneId) const;

    // Not empty, no separator, not "." or "..".
    static bool isPlainName(const QString &name);

private:
    // The entry when it lies inside the cache folder and is a regular file or
    // folder; false (logged unless missing) otherwise.
    bool mayRemove(const QString &path) const;
    void removeFile(const QString &path) const;
    void removeOwnContentFolder(const SourceInfo &source) const;

    QString m_cacheDir;
};
