#include "PdfConvertManager.h"

#include "PptThumbTask.h"

#include <QDebug>
#include <QMetaEnum>
#include <QPainter>
#include <QPdfDocument>

namespace {

const int kPdfPageWidth = 1920;
const QColor kPdfBandColour(245, 246, 247);

template<typename Enum>
QString pdfEnumName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

} // namespace

PdfConvertManager::PdfConvertManager(QObject *parent)
    : QObject(parent), m_pDocument(new QPdfDocument(this))
{
    connect(m_pDocument, &QPdfDocument::statusChanged, this, &PdfConvertManager::slotStatusChanged);
}

void PdfConvertManager::setPaths(const QString &documentPath, const QString &outputFolder)
{
    m_strDocumentPath = documentPath;
    m_strOutputFolder = outputFolder;
}

void PdfConvertManager::cancelConvert()
{
    *m_stop = true;
}

void PdfConvertManager::slotStatusChanged()
{
    qInfo() << "pdf open status: " << pdfEnumName(m_pDocument->status());
}

// Loading a file runs to its end here. The engine reports a document without
// pages as an error without an error code: it did open.
bool PdfConvertManager::openDocument()
{
    m_pDocument->load(m_strDocumentPath);
    if (m_pDocument->status() == QPdfDocument::Ready)
        return true;
    if (m_pDocument->error() == QPdfDocument::NoError && m_pDocument->pageCount() == 0)
        return true;
    qInfo() << "pdf convert error, error code is : " << pdfEnumName(m_pDocument->error());
    m_pDocument->close();
    return false;
}

QImage PdfConvertManager::renderPage(int index)
{
    QSizeF size = m_pDocument->pageSize(index);
    if (size.width() < kPdfPageWidth && size.width() > 0) {
        size.setHeight(int(kPdfPageWidth * (float(size.height()) / float(size.width()))));
        size.setWidth(kPdfPageWidth);
    }
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdf::RenderAnnotations);
    QImage page = m_pDocument->render(index, size.toSize(), options);
    if (index == 0) {
        m_iFirstWidth = int(size.width());
        m_iFirstHeight = int(size.height());
    } else if (int(size.width()) != m_iFirstWidth || int(size.height()) != m_iFirstHeight) {
        page = normalizePageImage(m_iFirstWidth, m_iFirstHeight, page);
    }
    return page;
}

void PdfConvertManager::slotBeginConvert()
{
    if (m_strDocumentPath.isEmpty()) {
        emit signalConvertFinished(false);
        return;
    }
    if (!openDocument()) {
        emit signalConvertFinished(false);
        return;
    }
    const int count = m_pDocument->pageCount();
    if (count == 1)
        m_thumbSize = QSize(156, 88);
    emit signalNotifyReady();
    for (int i = 0; i < count; ++i) {
        if (*m_stop) {
            deleteLater();
            return;
        }
        const QImage page = renderPage(i);
        if (page.isNull())
            continue;
        const QImage picture = onWhite(page);
        if (!picture.save(m_strOutputFolder + QStringLiteral("/Page%1.png").arg(i + 1))) {
            qInfo() << "generate page image failed : " << i + 1;
            continue;
        }
        const QImage thumbnail = PptThumbTask::coverThumbnail(picture, m_thumbSize);
        if (thumbnail.isNull() || !thumbnail.save(m_strOutputFolder + QStringLiteral("/Thumbnail%1.png").arg(i + 1)))
            qInfo() << "generate thumbnail failed : " << i + 1;
        emit signalPageConverted(i + 1, count);
    }
    m_pDocument->close();
    emit signalConvertFinished(true);
}

QImage PdfConvertManager::normalizePageImage(int width, int height, const QImage &page)
{
    if (page.isNull() || page.width() <= 0)
        return page;
    const int scaledHeight = int(float(width) / float(page.width()) * float(page.height()));
    const QImage scaled = page.scaled(width, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGBA8888);
    if (scaledHeight >= height)
        return scaled;
    QImage canvas(width, height, QImage::Format_RGBA8888);
    canvas.fill(kPdfBandColour);
    QPainter painter(&canvas);
    painter.drawImage(0, (height - scaledHeight) / 2, scaled);
    return canvas;
}

QImage PdfConvertManager::onWhite(const QImage &page)
{
    QImage canvas(page.size(), page.format());
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(canvas.rect(), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, page);
    painter.end();
    return canvas;
}
