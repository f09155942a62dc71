#include "CanvasTickWorker.h"

#include "capture/CFileBase.h"
#include "studiodesk/renderlog/OcuviRenderLog.h"
#include "studiodesk/sceneshow/graphicspart/CanvasEngine.h"
#include "studiodesk/sceneshow/graphicspart/CanvasTickExchange.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QDebug>

CanvasTickWorker::CanvasTickWorker(CanvasTickExchange *exchange, std::shared_ptr<const CanvasEngine> engine)
    : m_exchange(exchange)
    , m_engine(std::move(engine))
{
}

void CanvasTickWorker::slot_tick()
{
    m_exchange->runTick([this](const QSharedPointer<const CanvasTickState> &state) {
        QHash<int, bool> handedNew;
        // A second between moves, so a source of another rate rarely moves them.
        if (refreshSources(*state, handedNew) && m_cadence.tick(handedNew, state->output.fps))
            emit sig_ticksOnSourceTimes();
        const bool merged = emitMergedPicture(*state);
        emit sig_tickStateUsed(state, merged);
    });
}

void CanvasTickWorker::slot_getImageFromVideoSource()
{
    const QSharedPointer<const CanvasTickState> state = m_exchange->newest();
    QHash<int, bool> handedNew;
    refreshSources(*state, handedNew);
    emit sig_tickStateUsed(state, false);
}

void CanvasTickWorker::slot_toGenerateNewMergeImg()
{
    const QSharedPointer<const CanvasTickState> state = m_exchange->newest();
    const bool merged = emitMergedPicture(*state);
    emit sig_tickStateUsed(state, merged);
}

void CanvasTickWorker::slot_restartThrottle()
{
    m_lastRefreshMs = m_engine->wallClockMs();
}

bool CanvasTickWorker::refreshSources(const CanvasTickState &state, QHash<int, bool> &handedNew)
{
    const int sceneId = state.output.sceneFilterId;
    const OcuviRenderLog::Scope trace("source.refresh", this, sceneId, -1);
    if (sceneId == -1)
        return false;
    const qint64 now = m_engine->wallClockMs();
    const int elapsed = int(now - m_lastRefreshMs);
    const int threshold = state.output.fps == 15 ? 20 : 10;
    if (elapsed < 0) {
        qInfo() << elapsed << "ms";
        m_lastRefreshMs = now;
        return false;
    }
    if (elapsed < threshold)
        return false;
    m_lastRefreshMs = now;
    for (const ChannelTickEntry &entry : state.channels)
        if (entry.created && entry.loaded && entry.visible && !entry.switchAnimating && entry.source)
            handedNew.insert(entry.channelFilterId, entry.source->sendSingleImage());
    for (const CanvasOverlayLayer *overlay : {&state.stickers, &state.watermark, &state.subtitle})
        if (overlay->shown())
            m_engine->sendUnchangedFrame(sceneId, overlay->channelFilterId, overlay->picture);
    emit sig_sendPainterImage();
    return true;
}

// The tick's own sources merged: the engine is given most of a frame to
// merge them, so the preview and the virtual camera show this tick's
// pictures; a slower merge shows the one before, and its own goes out first
// on the next tick.
bool CanvasTickWorker::emitMergedPicture(const CanvasTickState &state)
{
    const OcuviRenderLog::Scope trace("refresh.tick", this, state.output.sceneFilterId, -1);
    if (state.viewCount == 0)
        return false;
    emitLateMerge(state.output);
    const int mergeWaitMs = state.output.fps > 0 ? 750 / state.output.fps : 0;
    const QImage picture = m_engine->mergeAndFetch(
        state.output, state.mergeLayers(), [this](QImage &drawingLayer) { emit sig_getPainterImage(drawingLayer); },
        this, mergeWaitMs);
    trace.image("emit.preview", picture);
    emitPicture(picture, state.output);
    trace.mark("emit.preview.returned", 0);
    return true;
}

// A merge finished after its tick stopped waiting is the published one now,
// not yet handed on: the preview gets it before this tick's merge replaces
// it. The virtual camera is told once a tick, so it writes at the rate; it
// takes the late frame in order from the engine on this tick.
void CanvasTickWorker::emitLateMerge(const CanvasOutput &output)
{
    QImage published;
    if (m_emittedKey == 0 || !m_engine->fetchMerged(output.sceneFilterId, published, 0)
        || published.cacheKey() == m_emittedKey)
        return;
    m_emittedKey = published.cacheKey();
    emit sig_toShowMergeImage(published);
}

void CanvasTickWorker::emitPicture(const QImage &picture, const CanvasOutput &output)
{
    m_emittedKey = picture.cacheKey();
    emit sig_virtualCamFrame(picture, output);
    emit sig_toShowMergeImage(picture);
}
