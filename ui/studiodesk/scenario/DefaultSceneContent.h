#pragma once

#include "studiodesk/ChannelData.h"

#include <QString>

#include <functional>

class UsingFileInfoManager;

// The content the studio puts into channels it builds by itself: background
// picture sets, camera sources, the welcome document and placeholders, all
// from the installation folder "<app folder>/defaultimages". Pictures are
// first copied into the user's cache through the files in use, so no source
// points into the installation. Works on channel records only: nothing is
// saved here, and the user's settings come in as arguments.
class DefaultSceneContent
{
public:
    // The four background picture sets.
    enum class PictureSet { Animation, Back301, Background, NewYear };

    // The channels the scene builders make, with their fixed name, kind,
    // geometry and transition.
    enum class ChannelKind
    {
        Background,
        Camera,
        HiddenCamera,
        Doc,
        PipCamera,
        PipDoc,
        VirtualCamera,
        LiveDoc,
        LiveForeground,
        Material,
    };

    // The first local camera, when one was found.
    struct Camera
    {
        bool found = false;
        QString name;
        QString deviceId;
    };

    // Makes "channelcontent/<name>" in the user's cache; false when it cannot.
    using ContentFolderMaker = std::function<bool(const QString &name, QString &path)>;

    DefaultSceneContent(const QString &appDir, UsingFileInfoManager *usingFiles, ContentFolderMaker makeFolder);

    // Gives a fresh channel record its identifier, name, kind, visibility,
    // geometry (portrait: the 720x1280 picture) and transition.
    static void shapeChannel(ChannelData &channel, ChannelKind kind, bool portrait);

    enum class Held { Added, Skipped };

    // Adds the set's pictures in ascending path order at the set's place;
    // returns how many were added. With Held::Skipped a picture the channel
    // already shows is not added again.
    int addPictureSet(ChannelData &channel, PictureSet set, bool select, Held held = Held::Added);
    // Appends a camera source of the camera and selects it; without a camera
    // the source is still added, empty, and the channel hidden.
    static void addCameraSource(ChannelData &channel, const Camera &camera, bool circle);
    // The welcome document for the interface language, its pages copied into
    // a new content folder; selected.
    void addWelcomeDocument(ChannelData &channel, const QString &language);
    // A placeholder picture of "scenethumb" (the language's document
    // placeholder for an empty name); false when it was not taken.
    bool addFilePlaceholder(ChannelData &channel, const QString &fileName, const QString &language);
    // An older file's main camera as an ordinary camera channel: one without a
    // described first source gets the camera that findCamera answers afresh.
    static void convertMainCamera(const ChannelData &mainCamera, ChannelData &channel,
                                  const std::function<Camera()> &findCamera);

private:
    // Records the picture as a file in use and builds its source; a picture
    // that could not be stored is logged with failLog.
    bool takePicture(const QString &path, int fileType, int sourceType, const char *failLog,
                     SourceData &source) const;

    QString m_appDir;
    UsingFileInfoManager *m_usingFiles;
    ContentFolderMaker m_makeFolder;
};
