/*
 * Keeps one figure for the whole process and hands out pictures of it. Loading reads a model from
 * the file and gives it to the renderer with a fixed output size; both drawing calls go through
 * one helper that differs only in whether the body is drawn. Loading, drawing and freeing take the
 * same lock, so a figure is never swapped in the middle of a frame.
 */
#include "CVyoFilaAni.h"

#include "FigureModel.h"
#include "FigureRenderer.h"

#include <QMutex>
#include <QtDebug>

#include <atomic>

namespace {

// The library's one figure, shared by every caller under its lock.
struct Library
{
    QMutex mutex;
    FigureRenderer renderer;
    std::atomic<int> exits{0};
};

Library &library()
{
    // Built on the first call from any thread; C++ makes other callers wait until that
    // construction is done.
    static Library shared;
    return shared;
}

unsigned char *render(float *coefficients, int count, unsigned char *pixels, int bytesPerPixel, int width,
                      int height, bool overBackground)
{
    // The renderer takes rows to be width * 4 bytes, so another pixel size would make it read the
    // wrong memory.
    if (bytesPerPixel != 4)
        return nullptr;
    Library &lib = library();
    QMutexLocker lock(&lib.mutex);
    const QImage *frame = lib.renderer.render(coefficients, count, pixels, width, height, overBackground);
    // The buffer is the library's and stays until the next call.
    return frame ? const_cast<unsigned char *>(frame->constBits()) : nullptr;
}

} // namespace

bool CVyoFilaAni::initEncryptedFile(const char *modelPath, int width, int height, int)
{
    Library &lib = library();
    QMutexLocker lock(&lib.mutex);
    // Dropped before the arguments are checked, so a failed load leaves no figure rather than the
    // previous one.
    lib.renderer.unload();
    if (!modelPath || width <= 0 || height <= 0)
        return false;
    FigureModel model;
    QString why;
    if (!FigureModel::load(QString::fromUtf8(modelPath), model, &why)) {
        qInfo().noquote() << "[CVyoFilaAni] figure not loaded:" << why;
        return false;
    }
    // The output size is fixed here; later frames of another size are scaled to it.
    lib.renderer.load(model, outputSize(width, height));
    return true;
}

unsigned char *CVyoFilaAni::getImgRGBA8withBody(float *coefficients, int count, unsigned char *pixels,
                                                int bytesPerPixel, int width, int height, unsigned char *, int *, int *)
{
    return render(coefficients, count, pixels, bytesPerPixel, width, height, false);
}

unsigned char *CVyoFilaAni::getImgRGBA8withBackImg(float *coefficients, int count, unsigned char *pixels,
                                                   int bytesPerPixel, int width, int height, unsigned char *, int *,
                                                   int *)
{
    return render(coefficients, count, pixels, bytesPerPixel, width, height, true);
}

QSize CVyoFilaAni::outputSize(int width, int height)
{
    // 718 to 722 become 720, while 717 and 723 stay as they are.
    const auto snapped = [](int side) { return std::abs(side - 720) < 3 ? 720 : side; };
    // Guards the division: with a side of 0 the shorter side is simply 720. Otherwise 640 by 480
    // gives 1280 * 480 / 640 = 960. A square takes the second return and becomes 1280 by 1280.
    const bool both = width != 0 && height != 0;
    if (width > height)
        return QSize(1280, snapped(both ? int(1280.0f * float(height) / float(width)) : 720));
    return QSize(snapped(both ? int(1280.0f * float(width) / float(height)) : 720), 1280);
}

void CVyoFilaAni::myExit()
{
    Library &lib = library();
    {
        QMutexLocker lock(&lib.mutex);
        lib.renderer.unload();
    }
    // Atomic, so the count is raised and read without the lock.
    const int count = ++lib.exits;
    qInfo().nospace() << "[CVyoFilaAni::myExit] figure resources freed (" << count << ")";
}

int CVyoFilaAni::exitCount()
{
    return library().exits.load();
}
