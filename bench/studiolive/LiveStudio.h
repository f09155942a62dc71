#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class MainHandleUI;
class NewMainWindowHandler;
class QueueWatcher;

// The studio as a presenter runs it: the real main window with its canvas and
// GL preview, scene show, engine, virtual-camera writer and recorder, showing
// one scene with a looping 30 fps video in one area.
class LiveStudio
{
public:
    // The video's area in a 1280x720 output.
    static QRect videoArea720();

    LiveStudio();
    ~LiveStudio();
    LiveStudio(const LiveStudio &) = delete;
    LiveStudio &operator=(const LiveStudio &) = delete;

    // Makes the scene and shows the window; empty, or what went wrong.
    QString open(const QString &video);
    // Picks the output as the resolution picker does, waits for the virtual
    // camera to carry frames of that size and plays the video.
    QString chooseOutput(bool fullHd);
    // The canvas view's size on screen.
    QSize previewSize() const;

    struct Figures
    {
        double cpuPerSecond = 0;   // the process's, without the camera's reader
        int changes = 0;           // distinct pictures the virtual camera carried
        double sourceFrames = 0;   // the video's frames meanwhile
    };
    // Lets the scene play for ms and measures it.
    QString measure(int ms, Figures &figures);
    // Records a piece of about ms, pauses to the clip page and answers the
    // piece's file, still on disk until discard().
    QString record(int ms, QString &file);
    QString discard();

private:
    MainHandleUI *page() const;

    std::unique_ptr<QueueWatcher> m_watcher;
    std::unique_ptr<NewMainWindowHandler> m_window;
    QString m_videoId;
};
