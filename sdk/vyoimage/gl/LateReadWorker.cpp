/*
 * Alternates between two read-back buffers so that a call starts its own transfer and collects the
 * one started before. The first call packs buffer 0 and returns false; the second packs buffer 1
 * and copies out buffer 0.
 */
#include "gl/LateReadWorker.h"

#include <QOpenGLFramebufferObject>

void LateReadWorker::onClearAll()
{
    OpenglWorkerBase::onClearAll();
    restartReads();
}

void LateReadWorker::resize(int width, int height)
{
    OpenglWorkerBase::resize(width, height);
    restartReads();
}

bool LateReadWorker::readPrevious(const RowBlock &block, uchar *out, const char *caller)
{
    QOpenGLBuffer &current = *m_readBuffers[m_nextRead];
    QOpenGLBuffer &previous = *m_readBuffers[1 - m_nextRead];
    const bool sameBlock = block.firstRow == m_lastBlock.firstRow && block.width == m_lastBlock.width
        && block.rows == m_lastBlock.rows && block.format == m_lastBlock.format;
    // Settled before m_hasPrevious and m_lastBlock are overwritten for this call.
    const bool hadPrevious = m_hasPrevious && sameBlock;
    // A read that did not start leaves no picture behind for the next call.
    m_hasPrevious = packRows(current, block, caller);
    QOpenGLFramebufferObject::bindDefault();
    m_lastBlock = block;
    if (!m_hasPrevious)
        return false;
    // Reached only if the transfer started, so a failed one leaves the turn unchanged.
    m_nextRead = 1 - m_nextRead;
    return hadPrevious && copyPackedRows(previous, block, out, 0, caller);
}

void LateReadWorker::restartReads()
{
    m_nextRead = 0;
    m_hasPrevious = false;
}
