#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

struct SourceData;
class MainHandleUI;
class NewMainWindowHandler;
class QueueWatcher;
class ScreenWatcher;

// The studio as a presenter runs it: the real main window with its canvas and
// GL preview, scene show, engine, virtual-camera writer and recorder, placed
// as the application places it. Its first scene is the one a first start
// makes, two looping 30 fps clips added to its document area over its
// background picture, one of 1280x720 and one of 1920x1080; its second the
// smaller clip, the whole screen shared as the share page adds it, and a
// picture.
class LiveStudio
{
public:
    // The areas in a 1280x720 output: the first scene's video (its document
    // area), and the second scene's video, screen and picture.
    static QRect videoArea720();
    static QRect mixedVideoArea720();
    static QRect mixedScreenArea720();
    static QRect mixedPictureArea720();
    // The first scene's video area as fractions of any output.
    static QRectF videoFraction();

    LiveStudio();
    ~LiveStudio();
    LiveStudio(const LiveStudio &) = delete;
    LiveStudio &operator=(const LiveStudio &) = delete;

    // Makes the scenes and shows the window with the first, its 720p clip
    // shown; empty, or what went wrong.
    QString open(const QString &video720, const QString &video1080, const QString &picture);
    // Shows the first scene's clip of 1080p or of 720p in its document area
    // as a click on the clip's tile in the area's opened strip does.
    QString showClip(bool fullHd);
    // Picks the output as the resolution picker does, waits for the virtual
    // camera to carry frames of that size and plays the shown scene's video.
    QString chooseOutput(bool fullHd);
    // Switches to the second scene as the scene strip does; the screen's
    // area is watched from then on, and so is the moving window's region of
    // the screen itself, where another program shows its pictures.
    QString showMixedScene(const QRect &movingWindow);
    // The canvas view's size on screen.
    QSize previewSize() const;
    // The file of the first scene's background, once open.
    QString backgroundPicture() const;

    struct Figures
    {
        double cpuPerSecond = 0;   // the process's, without the camera's reader
        int changes = 0;           // distinct pictures the virtual camera carried
        int screenChanges = 0;     // of those, distinct in the shared screen's area
        double sourceFrames = 0;   // the video's frames meanwhile
        int screenShown = 0;       // pictures the moving window showed on the screen meanwhile
        int stamps = 0;            // the video's frames the camera carried, told by their stamps
        int stampsPlayed = 0;      // the video's frames from the first of those to the last
        int backwards = 0;         // frames that came after a later one
        double writesPerSecond = 0;   // the queue's
    };
    // Lets the scene play for ms and measures it.
    QString measure(int ms, Figures &figures);
    struct Recording
    {
        QString file;              // on disk until discard()
        double cpuPerSecond = 0;   // the process's, without the camera's reader
        double peakMib = 0;        // the process's most resident memory meanwhile
    };
    // Records a piece of about ms and pauses to the clip page.
    QString record(int ms, Recording &recording);
    QString discard();

private:
    MainHandleUI *page() const;
    QString addClipsToTheFirstScene(const SourceData &clip720, const SourceData &clip1080);
    // The readers' CPU: other programs', not the studio's.
    double readersCpuSeconds() const;
    void setCounting(bool counting);

    std::unique_ptr<QueueWatcher> m_watcher;
    std::unique_ptr<ScreenWatcher> m_screen;   // once the second scene shows
    std::unique_ptr<NewMainWindowHandler> m_window;
    QString m_videoId;   // the shown scene's video
    QString m_clipIds[2];   // the first scene's, of 720p and of 1080p
    QString m_firstScene;
    QString m_documentArea;   // the first scene's
    QString m_background;
    QString m_mixedScene;
    QString m_mixedVideoId;
};
