#pragma once

#include "studiodesk/channelmanager/documents/PdfPagePictures.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>
#include <deque>
#include <future>
#include <memory>

class QPdfDocument;
class QThreadPool;

// Renders one local PDF into page pictures "/Page%1.png" and cover-cropped
// thumbnails "/Thumbnail%1.png" (pages from 1) in an output folder. Pages
// narrower than 1920 points are enlarged to 1920 pixels wide; later pages are
// brought to the first page's width. A page's size counts its /UserUnit.
// Every picture stays within MaxPagePixels
// and MaxPageSide, keeping its shape; a document of more than MaxPages pages
// or with a page that cannot be rendered fails. Lives on a worker thread of its own:
// everything but the constructor, setPaths and cancelConvert runs there. The
// document is rendered there only; a page's pictures are encoded on threads
// of the converter's own while the next pages render, and the files are
// written and reported on the worker thread, in page order.
class PdfConvertManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxPages = 300;
    static constexpr qint64 MaxPagePixels = 3840 * 2160;
    static constexpr int MaxPageSide = 8192;

    explicit PdfConvertManager(QObject *parent = nullptr);

    void setPaths(const QString &documentPath, const QString &outputFolder);
    // Any thread: ends the run before the next page; the converter then
    // deletes itself and emits nothing more.
    void cancelConvert();
    // The flag cancelConvert sets, for a creator that must not touch the
    // converter once it may have deleted itself on its thread.
    std::shared_ptr<std::atomic_bool> stopFlag() const { return m_stop; }

    static QImage normalizePageImage(int width, int height, const QImage &page);
    // The picture size of a page of that size in points: a page narrower
    // than the rendering width is widened to it, keeping its proportions,
    // then shrunk into the bounds; empty for a page without a size.
    static QSize renderSize(const QSizeF &points);

public slots:
    void slotBeginConvert();

signals:
    void signalConvertFinished(bool bSucc);
    void signalNotifyReady();
    void signalPageConverted(int page, int count);
    // Before signalConvertFinished(false): the document has more than MaxPages pages.
    void signalTooManyPages(int count);

protected slots:
    void slotStatusChanged();

private:
    // A page whose pictures are being encoded on the pool.
    struct EncodingPage
    {
        int number;
        std::future<PdfPagePictures> pictures;
    };

    bool openDocument();
    QImage renderPage(int index);
    void encodeOnPool(int number, const QImage &page);
    // Waits for the oldest page, writes and reports it; false when stopped.
    bool storeOldestPage(int count);
    void waitForEncoding();
    void endStopped();
    void endFailed();

    QString m_strDocumentPath;
    QString m_strOutputFolder;
    QPdfDocument *m_pDocument;
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
    QSize m_thumbSize{162, 99};
    int m_iFirstWidth = 0;
    int m_iFirstHeight = 0;
    std::deque<EncodingPage> m_encoding;
    QVector<double> m_userUnits;
    // The encoding threads are the converter's own: a thread lowered to
    // background work cannot be raised again without privileges, so threads
    // of the global pool must keep their priority.
    QThreadPool *m_pEncoders;
};
