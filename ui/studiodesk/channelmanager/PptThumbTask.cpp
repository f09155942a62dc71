#include "PptThumbTask.h"

#include <algorithm>
#include <cmath>

PptThumbTask::PptThumbTask(int page, QString thumbnailPath, QImage picture)
    : m_iPage(page), m_strThumbnailPath(std::move(thumbnailPath)), m_picture(std::move(picture))
{
    setAutoDelete(true);
}

void PptThumbTask::run()
{
    emit signalThumbGenerated(m_iPage, generateThumbnail());
}

bool PptThumbTask::generateThumbnail()
{
    const QImage cut = coverThumbnail(m_picture, m_thumbSize);
    return !cut.isNull() && cut.save(m_strThumbnailPath);
}

QImage PptThumbTask::coverThumbnail(const QImage &picture, const QSize &size, bool fromTop)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    // The part shown is cut from the picture before scaling: scaling all of
    // a very thin page to cover the size would make a picture of gigabytes.
    const double W = size.width();
    const double H = size.height();
    const double w = picture.width();
    const double h = picture.height();
    const bool wider = w / W > h / H;
    const int shownWidth = wider ? std::clamp(int(std::lround(h * W / H)), 1, picture.width()) : picture.width();
    const int shownHeight = wider ? picture.height() : std::clamp(int(std::lround(w * H / W)), 1, picture.height());
    const int top = fromTop ? 0 : (picture.height() - shownHeight) / 2;
    const QRect shown((picture.width() - shownWidth) / 2, top, shownWidth, shownHeight);
    return picture.copy(shown).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
