#include "gl/merger/PaintedComposer.h"

#include "gl/merger/LayerPicture.h"
#include "vyoimage/PictureReducer.h"

#include <QColor>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>

void PaintedComposer::begin(const QSize &size, int layers)
{
    takeUnheldPicture(size);
    m_layers.clear();
    m_layers.reserve(size_t(layers));
}

// QPainter would copy a picture handed out before drawing into it, so a
// merge composes into one no one else holds. What that one showed before
// does not matter: every pixel is filled or covered. A fresh picture is made
// only while the outputs hold all three: each one costs the kernel its pages.
void PaintedComposer::takeUnheldPicture(const QSize &size)
{
    const auto unheld = [&size](const QImage &picture) { return picture.size() == size && picture.isDetached(); };
    if (unheld(m_painted))
        return;
    QImage handedOut = std::move(m_painted);
    const auto free = std::find_if(m_sparePainted.begin(), m_sparePainted.end(), unheld);
    // Without a free spare the oldest leaves, to whoever holds it.
    const auto leaving = free == m_sparePainted.end() ? m_sparePainted.begin() : free;
    m_painted = free == m_sparePainted.end() ? QImage(size, QImage::Format_ARGB32_Premultiplied) : std::move(*free);
    std::rotate(leaving, leaving + 1, m_sparePainted.end());
    m_sparePainted.back() = std::move(handedOut);
}

// Drawn from the same reduced copy the GPU path would upload, so both paths
// look alike.
void PaintedComposer::addLayer(int channelId, const QRect &area, const QImage &picture, const QRect &shown,
                               bool premultiplyHere)
{
    PaintedLayer entry;
    entry.target = LayerPicture::fittedTarget(shown.size(), area);
    const int level = PictureReducer::levelFor(shown.size(), entry.target.size());
    // A still picture (a scene's background) is neither converted nor
    // scanned for its alpha again on every tick.
    ReducedCopy &copy = m_copies[channelId];
    const bool still = copy.sourceKey == picture.cacheKey() && copy.shown == shown && copy.level == level
                       && copy.premultiplied == premultiplyHere;
    if (!still) {
        if (level == 0)
            copy.picture = LayerPicture::prepared(picture, premultiplyHere);
        else
            PictureReducer::reduce(LayerPicture::prepared(picture, premultiplyHere), shown, level, copy.picture);
        copy.sourceKey = picture.cacheKey();
        copy.shown = shown;
        copy.level = level;
        copy.premultiplied = premultiplyHere;
        copy.fitted = QImage();
    }
    entry.picture = copy.picture;
    entry.source = level == 0 ? QRectF(shown) : QRectF(copy.picture.rect());
    if (still)
        useFittedCopy(copy, &entry);
    m_layers.push_back(std::move(entry));
}

// A picture that stays from tick to tick is scaled to its place once, and
// each tick copies it from there. Only for a place on whole pixels, where
// the copy holds exactly the pixels the scaled draw gives.
void PaintedComposer::useFittedCopy(ReducedCopy &copy, PaintedLayer *entry)
{
    const QRect place = entry->target.toRect();
    if (QRectF(place) != entry->target || QSizeF(place.size()) == entry->source.size())
        return;
    if (copy.fitted.isNull() || copy.fittedPlace != place) {
        copy.fitted = QImage(place.size(), copy.picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                          : QImage::Format_RGB32);
        copy.fitted.fill(Qt::transparent);
        QPainter painter(&copy.fitted);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), entry->target.size()), entry->picture, entry->source);
        copy.fittedPlace = place;
    }
    entry->picture = copy.fitted;
    entry->source = QRectF(copy.fitted.rect());
}

void PaintedComposer::finish(const QColor &background)
{
    {
        QPainter painter(&m_painted);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QColor opaqueBackground(background.red(), background.green(), background.blue());
        for (const QRect &rect : QRegion(m_painted.rect()) - hiddenBackground(m_layers))
            painter.fillRect(rect, opaqueBackground);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const PaintedLayer &entry : m_layers)
            painter.drawImage(entry.target, entry.picture, entry.source);
    }
    m_layers.clear();
}

const QImage &PaintedComposer::picture() const
{
    return m_painted;
}

// The pixels opaque layers overwrite whatever lies below: those wholly
// inside an opaque picture's target, which the draw covers in full and
// writes with alpha 255 (smooth sampling clamps at the picture's edges).
QRegion PaintedComposer::hiddenBackground(const std::vector<PaintedLayer> &painted)
{
    QRegion hidden;
    for (const PaintedLayer &entry : painted) {
        if (entry.picture.hasAlphaChannel())
            continue;
        const QRectF &target = entry.target;
        const int left = int(std::ceil(target.left()));
        const int top = int(std::ceil(target.top()));
        hidden += QRect(left, top, int(std::floor(target.right())) - left, int(std::floor(target.bottom())) - top);
    }
    return hidden;
}
