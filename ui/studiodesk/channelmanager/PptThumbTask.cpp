#include "PptThumbTask.h"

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

QImage PptThumbTask::coverThumbnail(const QImage &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    const double W = size.width();
    const double H = size.height();
    const double w = picture.width();
    const double h = picture.height();
    const bool wider = w / W > h / H;
    const QSize target = wider ? QSize(int(w * H / h), size.height()) : QSize(size.width(), int(h * W / w));
    const QImage scaled = picture.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return wider ? scaled.copy(int((target.width() - W) / 2.0), 0, size.width(), size.height())
                 : scaled.copy(0, int((target.height() - H) / 2.0), size.width(), size.height());
}
