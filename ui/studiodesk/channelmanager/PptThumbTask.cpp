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
    if (m_picture.isNull())
        return false;
    const double W = m_thumbSize.width();
    const double H = m_thumbSize.height();
    const double w = m_picture.width();
    const double h = m_picture.height();
    const bool wider = w / W > h / H;
    const QSize target = wider ? QSize(int(w * H / h), m_thumbSize.height()) : QSize(m_thumbSize.width(), int(h * W / w));
    const QImage scaled = m_picture.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cut = wider ? scaled.copy(int((target.width() - W) / 2.0), 0, m_thumbSize.width(), m_thumbSize.height())
                             : scaled.copy(0, int((target.height() - H) / 2.0), m_thumbSize.width(), m_thumbSize.height());
    if (cut.isNull())
        return false;
    return cut.save(m_strThumbnailPath);
}
