#pragma once

#include "gl/OpenglWorkerBase.h"

// A worker whose read-backs deliver the previous call's picture, so the
// GPU's transfer of one frame overlaps the next: each read starts this
// call's transfer into one buffer of the read-back pair and copies out the
// other, filled by the previous read of the same block. A new size, or the
// GL objects going, starts again with no previous picture.
class LateReadWorker : public OpenglWorkerBase
{
    Q_OBJECT

public:
    using OpenglWorkerBase::OpenglWorkerBase;

public slots:
    void onClearAll() override;

protected:
    void resize(int width, int height) override;

    // From the bound framebuffer. Copies the previous picture of the same
    // block into out and returns true; false, out untouched, when there is
    // none. Log lines begin with caller.
    bool readPrevious(const RowBlock &block, uchar *out, const char *caller);
    // The next read has no previous picture.
    void restartReads();

private:
    int m_nextRead = 0;
    bool m_hasPrevious = false;
    RowBlock m_lastBlock{0, 0, 0, 0};
};
