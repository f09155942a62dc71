#pragma once

#include "RecorderTestKit.h"
#include "studiodesk/storyboard/CurrentNarrationAssetRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AnnouncedCameras;
class MainHandleUI;
class NewMainWindowHandler;
class QWidget;

// The roads a presenter takes in an hour, on the real main window with its
// studio page and clip page: scenes of every kind of source shown in turn,
// strokes on the board, a recording paused to the clip page and discarded,
// a live push to a loopback receiver, and an automatic recording of the
// scene's storyboard with its narration, paused to the clip page and
// discarded, a network camera from a loopback server added to the video's
// area and removed again, the media library opened and closed, a scene
// copied, shown and deleted from the scene strip, every scene shown in
// portrait before the view turns back, and a script typed into the prompter
// and played in its play window, which is closed, and the settings window and
// the camera's look window opened and closed. Each road answers an empty text when
// it went as the presenter sees it, or what went wrong.
class SoakRoads
{
public:
    // dwellMs: how long each scene, recording and push lasts.
    explicit SoakRoads(int dwellMs);
    ~SoakRoads();
    SoakRoads(const SoakRoads &) = delete;
    SoakRoads &operator=(const SoakRoads &) = delete;

    // Makes the media, the scenes, the narration and the window.
    QString prepare();
    QString showEveryScene();
    QString drawOnTheBoard();
    QString recordAndDiscard();
    QString pushLive();
    QString runTheStoryboard();
    QString showANetworkCamera();
    QString openTheMediaLibrary();
    QString copyShowAndDeleteAScene();
    QString showEverySceneInPortrait();
    QString playThePrompter();
    QString openTheSettingsWindows();
    // Resident memory in MiB around a sweep through the document's pages.
    struct Sweep
    {
        double before = 0;    // the picture scene shown, settled
        double largest = 0;   // on the sweep's way
        double after = 0;     // the first page shown again, settled
    };
    // From the picture scene to the document scene, whose pages are then
    // scrolled with the wheel over its area, as the presenter does, past
    // every page's end to the last page and back to the first.
    QString sweepTheDocument(Sweep *sweep);

    MainHandleUI *page() const;

private:
    // Waits for the clip page to hold the session's pieces, then discards.
    QString pauseToTheClipPageAndDiscard(int pieces);
    QString waitFor(const std::function<bool()> &done, int ms, const QString &what);
    // Waits for the top-level window of that object name to show.
    QString waitForWindow(const QString &name, QWidget *&window);
    // Waits for the window to show, lets it stay, closes it and waits for it to go.
    QString showThenClose(QWidget *window, const std::function<void()> &close, const QString &what);
    QString showScene(const QString &scene);
    // Turns the view with the tool bar's orientation switch and waits for the
    // shown scene's picture to turn.
    QString turnTheView(bool portrait);
    // Selects the source in the video's area as the area's list does.
    void selectInTheVideoArea(const QString &sourceId);
    void stay(int ms);

    const int m_dwellMs;
    QStringList m_scenes;
    QString m_pictureScene;
    QString m_cameraChannel;
    QString m_cameraSource;
    QString m_videoScene;
    QString m_videoChannel;
    QString m_videoSource;
    QString m_documentScene;
    QByteArray m_cameraClip;
    CurrentNarrationAssetRecord m_narration;
    std::unique_ptr<AnnouncedCameras> m_cameras;
    std::unique_ptr<NewMainWindowHandler> m_window;
    int m_strokes = 0;
    int m_pushes = 0;
    int m_scripts = 0;
};
