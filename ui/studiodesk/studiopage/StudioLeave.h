#pragma once

#include <QString>
#include <QStringList>

class CSceneShowWidget;
class SourceStripHolder;

// What the studio does on its way out: everything the run changed is saved,
// and after a sign-out the program starts again with the restart arguments.
class StudioLeave
{
public:
    struct Restart
    {
        bool changeLanguage = false;
        bool modifyPassword = false;
        // The web page's sign-in address, query included.
        QString signInAddress;
        bool logoutOnRestart = false;
        // The keyring refused to forget the signed-out account.
        bool keyringKeptAccount = false;
    };

    // The boards and where each video or audio plays, the microphone, the
    // source strips, the scenario without its transient sources, the settings
    // and the avatars, then a settings sync.
    // Either widget may be missing.
    static void saveAll(CSceneShowWidget *sceneArea, SourceStripHolder *sourceStrips);
    // With 3D avatars on, their catalogue outlives the run.
    static void saveAvatars();

    // "restart", the two flags, the address without its query, the sign-out flag.
    static QStringList arguments(const Restart &restart);
    // The arguments with the address withheld: it may carry a token.
    static QStringList loggedArguments(const Restart &restart);
    // Starts the new program, once more when the first start fails. The whole
    // address goes in its environment only.
    static void start(const Restart &restart);

private:
    static bool startOnce(const Restart &restart);
};
