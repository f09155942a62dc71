#pragma once

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QQueue>
#include <QString>

namespace VyoPainterBase {
class VyoGraphicsViewBase;
}

// The drawing layer of one scene view: the newest picture of its board for
// the canvas's merge, and the board's file in the user's cache
// ("<cache>/edb/<scene id>.edb"). The picture is made on the interface
// thread; the canvas's refresh thread reads it, so every access to the queue
// takes the mutex and a reader gets its own copy (each grab paints a new
// picture, never one handed out).
class SceneDrawingLayer
{
public:
    // The board's pen cursor on screen; it never reaches the picture.
    static const QPoint kPenCursorHotSpot;
    static QString penCursorPath();

    // The first picture, transparent, before the first grab.
    void seed(const QSize &size);
    // Interface thread. The board's rendering when it holds something, a
    // null picture otherwise; the pointer and an empty text box just opened
    // never reach it. Keeps only the newest picture.
    void grab(VyoPainterBase::VyoGraphicsViewBase *board);
    // Any thread: the newest picture; image untouched when there is none.
    void newest(QImage &image) const;
    int queuedCount() const;

    // The layer's file for the scene; empty (and logged) for an id that is
    // not the store's id form or without a user cache folder.
    static QString filePath(const QString &sceneId);
    // Reads the file when it exists; a missing file leaves the board empty.
    // A file the board cannot read whole is kept aside by the board's next
    // save, so the save before a switch cannot overwrite the drawing.
    static void load(VyoPainterBase::VyoGraphicsViewBase *board, const QString &sceneId);
    // Writes the board, empty or not, making the folder when needed; not
    // while the board still replays its file.
    static void save(VyoPainterBase::VyoGraphicsViewBase *board, const QString &sceneId);
    // A deleted scene's file goes with it.
    static void remove(const QString &sceneId);

private:
    void push(const QImage &picture);

    mutable QMutex m_mutexPainterImage;
    QQueue<QImage> m_queuePainterImage;
};
