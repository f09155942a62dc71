#pragma once

#include "BeautyFilterBase.h"
#include "OpenglWhiteningFilter.h"

#include <QImage>

#include <map>

// The beauty passes of red lips, skin smoothing and whitening (kinds 2, 3,
// 4 and 14) on the CPU, with the GL programs' arithmetic, in the GL
// worker's order, for the software renderer: there every fragment of the
// smoothing's window costs twenty texture taps on the CPU anyway, plus the
// copies, the upload and the read-back. Slim face stays on GL. Plain
// functions; used on the channel's thread.
class CpuBeautyPass
{
public:
    using FilterTable = std::map<int, BeautyFilterBase *>;

    // Whether the table holds at least one filter and only kinds drawn here.
    static bool draws(const FilterTable &filters);
    // The picture (RGBA8888 straight or premultiplied, RGB888) with the
    // table's passes over the faces its filters were given, as
    // RGBA8888_Premultiplied; a null picture gives a null one.
    static QImage apply(const FilterTable &filters, const QImage &picture);

private:
    static void redLips(const BeautyFilterBase &filter, QImage &picture);
    static void whitening(const OpenglWhiteningFilter::Tone &tone, QImage &picture);
};
