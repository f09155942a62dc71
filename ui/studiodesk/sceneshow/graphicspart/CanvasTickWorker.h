#pragma once

#include "studiodesk/sceneshow/graphicspart/CanvasTickState.h"
#include "studiodesk/sceneshow/graphicspart/SourceCadenceWatch.h"

#include <QImage>
#include <QObject>
#include <QSharedPointer>

#include <memory>

class CanvasEngine;
class CanvasTickExchange;

// The tick of one scene canvas: the source refresh and the merge, worked on
// the snapshot the canvas publishes in its exchange. It knows nothing of the
// canvas; what a tick yields leaves through the signals, and reaches the
// interface thread queued.
//
// Made on the interface thread and then moved to the canvas's refresh thread:
// every member but the constructor runs on the thread it lives on.
class CanvasTickWorker : public QObject
{
    Q_OBJECT

public:
    // The exchange must outlive the worker.
    CanvasTickWorker(CanvasTickExchange *exchange, std::shared_ptr<const CanvasEngine> engine);

signals:
    // After an accepted source refresh: the drawing layer may be grabbed again.
    void sig_sendPainterImage();
    // A direct receiver fills image with the newest drawing layer.
    void sig_getPainterImage(QImage &image);
    // The merged picture of a tick, for the preview.
    void sig_toShowMergeImage(QImage image);
    // The same for the virtual camera, with the output it was merged for:
    // once a tick that merged, also when the picture is an earlier one.
    void sig_virtualCamFrame(QImage picture, CanvasOutput output);
    // A step is done with its snapshot; merged: it merged the channels, whose
    // thumbnails are then due.
    void sig_tickStateUsed(QSharedPointer<const CanvasTickState> state, bool merged);
    // A steady source had no new picture for this tick: the ticks fall on
    // its frame times and should move off them.
    void sig_ticksOnSourceTimes();

public slots:
    // One timer tick while the canvas lets ticks run: the source refresh,
    // then the merge.
    void slot_tick();
    // Tick step 1 alone: hands the newest picture of every loaded, visible
    // channel to the engine, at most every 10 ms (20 ms at 15 fps).
    void slot_getImageFromVideoSource();
    // Tick step 2 alone: merges the scene and sends the picture on. Nothing
    // while no view shows the canvas.
    void slot_toGenerateNewMergeImg();
    // The canvas started its ticks: the source throttle measures from now.
    void slot_restartThrottle();

private:
    // false: nothing asked (no scene, or too soon after the last refresh).
    // handedNew gets, for each channel asked, whether it handed over a new
    // picture.
    bool refreshSources(const CanvasTickState &state, QHash<int, bool> &handedNew);
    bool emitMergedPicture(const CanvasTickState &state);
    void emitLateMerge(const CanvasOutput &output);
    void emitPicture(const QImage &picture, const CanvasOutput &output);

    CanvasTickExchange *m_exchange;
    const std::shared_ptr<const CanvasEngine> m_engine;
    // Milliseconds since the epoch of the last accepted source refresh.
    qint64 m_lastRefreshMs = 0;
    // The picture last handed to the outputs; 0 before the first.
    qint64 m_emittedKey = 0;
    SourceCadenceWatch m_cadence;
};
