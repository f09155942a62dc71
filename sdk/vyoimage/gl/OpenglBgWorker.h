#pragma once

#include "gl/LateReadWorker.h"

// The background pass on the application's main thread: draws packed RGB
// pixels through the "opengl_bg" program (alpha forced to 1) and hands back
// the picture of the previous call of the same size, so the GPU's transfer
// of one frame overlaps the next. Callers on other threads emit
// applyBgReplace, which returns once the main thread has drawn; on the main
// thread itself the draw runs directly. The worker lives on the main thread,
// where its context is made at the first frame.
class OpenglBgWorker : public LateReadWorker
{
    Q_OBJECT

public:
    OpenglBgWorker();
    ~OpenglBgWorker() override;

signals:
    // srcWidth x srcHeight packed RGB pixels in; *dstImage receives new[]
    // srcWidth x srcHeight x 3 bytes of the previous call's picture, or null
    // on the first call and the first after a size change. The receiver of
    // the bytes deletes them.
    void applyBgReplace(const uchar *srcImage, uchar **dstImage, int srcWidth, int srcHeight);

public slots:
    // Main thread.
    void onApplyBgReplace(const uchar *srcImage, uchar **dstImage, int srcWidth, int srcHeight);
    // Releases every GL object, on the main thread whoever asks.
    void onClearAll() override;

protected:
    bool initDefaultShader() override;

private:
    void replaceOnMainThread(const uchar *srcImage, uchar **dstImage, int srcWidth, int srcHeight);
    void draw(const uchar *srcImage);
    void readInTurn(uchar **dstImage);
};
