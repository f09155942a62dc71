/*
 * Converts a PDF to numbered picture files in one run of slotBeginConvert, which needs setPaths to
 * have been called. Pages are rendered in turn on the calling thread, encoded on a small pool and
 * collected from the front of m_encoding, so files and signals keep page order although encodings
 * overlap. The first page must come first, as its size is the measure for the later ones. The stop
 * flag is looked at before each page and after each wait. Runs that break off wait for pending
 * encodings: a stopped one deletes the converter silently, a failed one reports false.
 */
#include "PdfConvertManager.h"

#include "studiodesk/channelmanager/documents/PdfUserUnits.h"
#include "platform/BackgroundThread.h"

#include <QDebug>
#include <QMetaEnum>
#include <QPainter>
#include <QPdfDocument>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {

const int kPdfPageWidth = 1920;
const QColor kPdfBandColour(245, 246, 247);
// Pages encoding at once, each on a thread of the converter's own: encoding
// a page takes many times as long as rendering it, and each page waiting
// holds its full-size picture.
const int kPdfPagesEncodingAtOnce = 2;

// Needs an enum registered with Qt's meta-object system; a value without a key gives an empty
// string.
template<typename Enum>
QString pdfEnumName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

} // namespace

// As children, the document and the pool move along when the converter is moved to another thread,
// and are deleted with it.
PdfConvertManager::PdfConvertManager(QObject *parent)
    : QObject(parent), m_pDocument(new QPdfDocument(this)), m_pEncoders(new QThreadPool(this))
{
    connect(m_pDocument, &QPdfDocument::statusChanged, this, &PdfConvertManager::slotStatusChanged);
    m_pEncoders->setMaxThreadCount(kPdfPagesEncodingAtOnce);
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

QSize PdfConvertManager::renderSize(const QSizeF &points)
{
    QSizeF size = points;
    // Written as a negated test so that NaN is turned away too; infinite sizes need the extra
    // check.
    if (!(size.width() > 0 && size.height() > 0) || !qIsFinite(size.width()) || !qIsFinite(size.height()))
        return QSize();
    // An A4 page of 595 x 842 points becomes 1920 x 2717, which is within the bounds and stays as
    // it is.
    if (size.width() < kPdfPageWidth) {
        size.setHeight(int(kPdfPageWidth * (float(size.height()) / float(size.width()))));
        size.setWidth(kPdfPageWidth);
    }
    // The square root is there because the area shrinks with the square of the factor, and 1.0
    // rules out enlarging. A 100 x 1000 page is widened to 1920 x 19200; the height limit gives
    // the smallest factor, about 0.427, so it ends near 819 x 8192.
    const double factor = std::min({1.0, std::sqrt(double(MaxPagePixels) / (size.width() * size.height())),
                                    MaxPageSide / size.width(), MaxPageSide / size.height()});
    return QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
}

// A null picture: the page has no size or does not render.
QImage PdfConvertManager::renderPage(int index)
{
    // A page without an entry counts as unit 1. With unit 2, a page 1000 points wide counts as
    // 2000 and is no longer widened.
    const QSize size = renderSize(m_pDocument->pageSize(index) * m_userUnits.value(index, 1.0));
    if (size.isEmpty())
        return QImage();
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdf::RenderAnnotations);
    QImage page = m_pDocument->render(index, size, options);
    if (index == 0) {
        m_iFirstWidth = size.width();
        m_iFirstHeight = size.height();
    } else if (size.width() != m_iFirstWidth || size.height() != m_iFirstHeight) {
        // A picture that failed to render passes through as null, so the caller still sees the
        // failure.
        page = normalizePageImage(m_iFirstWidth, m_iFirstHeight, page);
    }
    return page;
}

void PdfConvertManager::encodeOnPool(int number, const QImage &page)
{
    // A promise cannot be copied, so the job holds it through a shared pointer. The job uses
    // copies and touches no member of the converter; copying the QImage shares its pixels.
    auto promise = std::make_shared<std::promise<PdfPagePictures>>();
    m_encoding.push_back({number, promise->get_future()});
    const QSize thumbSize = m_thumbSize;
    m_pEncoders->start(QRunnable::create([promise, page, thumbSize] {
        // Done in every job, since the pool may start a new thread for any of them.
        BackgroundThread::lowerCurrent();
        promise->set_value(PdfPagePictures::encode(page, thumbSize));
    }));
}

bool PdfConvertManager::storeOldestPage(int count)
{
    EncodingPage oldest = std::move(m_encoding.front());
    m_encoding.pop_front();
    // Blocks until this page is encoded. The stop flag is read afterwards, so a cancel during the
    // wait keeps the page from being written.
    const PdfPagePictures pictures = oldest.pictures.get();
    if (*m_stop)
        return false;
    if (pictures.write(m_strOutputFolder, oldest.number))
        emit signalPageConverted(oldest.number, count);
    return true;
}

// Pages still encoding are waited for, so no work of this run outlives its
// thread; none of them is written.
void PdfConvertManager::waitForEncoding()
{
    for (EncodingPage &page : m_encoding)
        page.pictures.wait();
    m_encoding.clear();
}

void PdfConvertManager::endStopped()
{
    waitForEncoding();
    deleteLater();
}

void PdfConvertManager::endFailed()
{
    waitForEncoding();
    m_pDocument->close();
    emit signalConvertFinished(false);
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
    if (count > MaxPages) {
        qWarning() << "pdf convert refused: the document has" << count << "pages, at most" << MaxPages;
        m_pDocument->close();
        emit signalTooManyPages(count);
        emit signalConvertFinished(false);
        return;
    }
    m_userUnits = PdfUserUnits::read(m_strDocumentPath, count);
    if (count == 1)
        m_thumbSize = QSize(156, 88);
    // Preparing a document must not hold up the studio's own threads.
    BackgroundThread::lowerCurrent();
    emit signalNotifyReady();
    // A document without pages skips both loops and finishes with success.
    for (int i = 0; i < count; ++i) {
        if (*m_stop) {
            endStopped();
            return;
        }
        const QImage page = renderPage(i);
        if (page.isNull()) {
            qWarning() << "pdf convert failed: page" << i + 1 << "of" << count << "cannot be rendered";
            endFailed();
            return;
        }
        encodeOnPool(i + 1, page);
        // Page 1 is queued and left; page 2 makes two, so page 1 is stored before page 3 is
        // rendered. This bounds the full-size pictures held in memory.
        if (int(m_encoding.size()) >= kPdfPagesEncodingAtOnce && !storeOldestPage(count)) {
            endStopped();
            return;
        }
    }
    // The loop above leaves the last pages queued; they are stored here before success is
    // reported.
    while (!m_encoding.empty()) {
        if (!storeOldestPage(count)) {
            endStopped();
            return;
        }
    }
    m_pDocument->close();
    emit signalConvertFinished(true);
}

// A page far taller than the first is brought into the bounds: narrower
// than the first page, between bands.
QImage PdfConvertManager::normalizePageImage(int width, int height, const QImage &page)
{
    if (page.isNull() || page.width() <= 0)
        return page;
    // For a first page of 1920 x 1080 the limit is the smaller of 8192 and 8294400 / 1920 = 4320.
    // A page needing more height at full width is fitted into 1920 x 4320 instead.
    const qint64 tallest = std::max<qint64>(height, std::min<qint64>(MaxPageSide, MaxPagePixels / std::max(1, width)));
    const qint64 fullHeight = std::max<qint64>(1, qint64(double(width) / page.width() * page.height()));
    const QImage scaled = (fullHeight <= tallest
                               ? page.scaled(width, int(fullHeight), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               : page.scaled(width, int(tallest), Qt::KeepAspectRatio, Qt::SmoothTransformation))
                              .convertToFormat(QImage::Format_RGBA8888);
    const int scaledHeight = scaled.height();
    if (scaled.width() == width && scaledHeight >= height)
        return scaled;
    // With a first page of 1920 x 1080, a 1920 x 480 page lands on a 1920 x 1080 canvas with bands
    // of 300 pixels above and below.
    QImage canvas(width, std::max(height, scaled.height()), QImage::Format_RGBA8888);
    canvas.fill(kPdfBandColour);
    QPainter painter(&canvas);
    painter.drawImage((width - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2, scaled);
    return canvas;
}
