// The document page renderer and the slide thumbnail task: page sizes (narrow
// pages enlarged to 1920 wide, later pages brought to the first page's width
// with bands), thumbnails by page count, pages reported in order once their
// files are written, documents that cannot be opened or have no pages, and a
// stop in the middle of a long document.
#include "studiodesk/channelmanager/PdfConvertManager.h"
#include "studiodesk/channelmanager/documents/PdfPagePictures.h"
#include "studiodesk/channelmanager/documents/PdfUserUnits.h"
#include "studiodesk/channelmanager/PptThumbTask.h"

#include "PdfFixture.h"
#include "PeakMemory.h"
#include "QueuedSignalSpy.h"
#include "TestSuite.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>

namespace {

// A converter on a worker thread, wired as the file processor wires it.
struct ConvertRun
{
    // Neither object has a parent or another owner: they delete themselves through the connections
    // below once the thread ends. That chain only begins with start(), so a test that builds a run
    // must start it and then call waitUntilGone().
    explicit ConvertRun(const QString &document, const QString &folder)
        : thread(new QThread), converter(new PdfConvertManager)
    {
        // The paths are set while the converter still belongs to the calling thread, before the
        // worker can touch it.
        converter->setPaths(document, folder);
        converter->moveToThread(thread);
        // The converter already lives in the worker thread, so the slot runs there and not on the
        // GUI thread.
        QObject::connect(thread, &QThread::started, converter, &PdfConvertManager::slotBeginConvert);
        // quit() may be called from another thread, and a direct call ends the worker's loop
        // without waiting for the GUI thread, where the QThread object lives.
        QObject::connect(converter, &PdfConvertManager::signalConvertFinished, thread, &QThread::quit,
                         Qt::DirectConnection);
        // The second way to end the thread. A stopped conversion never sends
        // signalConvertFinished, so only the converter's destruction can quit the loop then.
        QObject::connect(converter, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
        // Qt still carries out deferred deletions for a thread that is finishing, so the converter
        // is deleted although its event loop has ended.
        QObject::connect(thread, &QThread::finished, converter, &QObject::deleteLater);
        // The QThread object belongs to the thread that created it, so this deletion waits for
        // that thread's event loop.
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // The spies are attached before start(), so no early signal is missed.
        ready = std::make_unique<QueuedSignalSpy>(converter.data(), &PdfConvertManager::signalNotifyReady);
        pages = std::make_unique<QueuedSignalSpy>(converter.data(), &PdfConvertManager::signalPageConverted);
        finished = std::make_unique<QueuedSignalSpy>(converter.data(), &PdfConvertManager::signalConvertFinished);
    }
    void start() { thread->start(); }
    // Keeps the event loop running for up to 60 seconds, which the deletion of the thread object
    // needs. After true, both pointers are null and only the spies and the written files may be
    // looked at.
    bool waitUntilGone() { return QTest::qWaitFor([this] { return thread.isNull() && converter.isNull(); }, 60000); }

    // QPointer turns null when its object is deleted, which is how waitUntilGone() sees the end of
    // the run.
    QPointer<QThread> thread;
    QPointer<PdfConvertManager> converter;
    // Owned by the run and not by the converter, so the counts can still be read after the
    // converter has gone.
    std::unique_ptr<QueuedSignalSpy> ready;
    std::unique_ptr<QueuedSignalSpy> pages;
    std::unique_ptr<QueuedSignalSpy> finished;
};

// A missing or unreadable picture gives a null image of size 0 x 0, so the comparison fails with a
// clear message.
QSize pictureSizeInPdfTest(const QString &path)
{
    return QImage(path).size();
}

} // namespace

class TestPdfConvert : public QObject
{
    Q_OBJECT

private slots:
    void pageSizes_data();
    void pageSizes();
    void laterPagesFollowTheFirstWidth();
    void thumbnailsByPageCount_data();
    void thumbnailsByPageCount();
    void pagesReportedInOrderWithTheirFiles();
    void unreadableDocuments_data();
    void unreadableDocuments();
    void documentWithoutPages();
    void hostilePages_data();
    void hostilePages();
    void pagesWithoutASizeAreNotRendered_data();
    void pagesWithoutASizeAreNotRendered();
    void userUnitsOfCompressedPages();
    void stopDuringALongDocument();
    void slideThumbnails_data();
    void slideThumbnails();
    void pageThumbnailsShowTheTop();

private:
    // Holds the source documents of the tests. Conversions write to a folder of their own, so a
    // listing of that folder shows the output of one run only.
    QTemporaryDir m_dir;
};

void TestPdfConvert::pageSizes_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<QSize>("pixels");
    // 1920 / 612 * 792 = 2484.7, and the fraction is dropped. The next row does the same: 1920 /
    // 842 * 595 = 1356.8 becomes 1356.
    QTest::newRow("US Letter") << QSizeF(612, 792) << QSize(1920, 2484);
    QTest::newRow("A4 landscape") << QSizeF(842, 595) << QSize(1920, 1356);
    // Already wider than 1920, so it is kept at one pixel per point and not shrunk.
    QTest::newRow("2000 points wide") << QSizeF(2000, 1000) << QSize(2000, 1000);
}

void TestPdfConvert::pageSizes()
{
    QFETCH(QSizeF, points);
    QFETCH(QSize, pixels);
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(PdfFixture::writePages(pdf, {points}));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    run.start();
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.finished->size(), 1);
    QCOMPARE(run.finished->first().first().toBool(), true);
    QCOMPARE(pictureSizeInPdfTest(out.filePath("Page1.png")), pixels);
    const QImage page(out.filePath("Page1.png"));
    // The far corner is white, so the page was painted right to the edges of the enlarged picture.
    QCOMPARE(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::white));
}

// First page 1920 x 1080 points: a 4:3 page keeps its taller height, a
// flatter one is centred between bands. Each page's square (80 pixels at
// its top left once scaled) shows where the page itself lies.
void TestPdfConvert::laterPagesFollowTheFirstWidth()
{
    const QString pdf = m_dir.filePath("landscape.pdf");
    // Page 2 is scaled by 1920 / 800 = 2.4 to 1920 x 1440. Page 3 is scaled by 2 to 1920 x 900,
    // which leaves (1080 - 900) / 2 = 90 rows for each band.
    QVERIFY(PdfFixture::writePages(pdf, {QSizeF(1920, 1080), QSizeF(800, 600), QSizeF(960, 450)}));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    run.start();
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.pages->size(), 3);
    QCOMPARE(pictureSizeInPdfTest(out.filePath("Page1.png")), QSize(1920, 1080));
    QCOMPARE(pictureSizeInPdfTest(out.filePath("Page2.png")), QSize(1920, 1440));
    const QImage banded(out.filePath("Page3.png"));
    QCOMPARE(banded.size(), QSize(1920, 1080));
    const QColor band(245, 246, 247);
    QCOMPARE(banded.pixelColor(20, 0), band);
    // Row 89 is the last of the upper band. The page begins at row 90 and its square covers rows
    // 90 to 169, so the two checks below, at 91 and 165, fall just inside it.
    QCOMPARE(banded.pixelColor(20, 89), band);
    QVERIFY(banded.pixelColor(20, 91).blue() < 200 && banded.pixelColor(20, 91).red() < 60);
    QVERIFY(banded.pixelColor(20, 165).blue() < 200 && banded.pixelColor(20, 165).red() < 60);
    // The page ends at row 989 (90 + 900 - 1), so 990 is the first row of the lower band and 1079
    // the last of the picture.
    QCOMPARE(banded.pixelColor(1000, 990), band);
    QCOMPARE(banded.pixelColor(1000, 1079), band);
}

// A document of a single page gets the smaller thumbnail; from two pages on, the larger size
// applies to the first page as well.
void TestPdfConvert::thumbnailsByPageCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("one page") << 1 << QSize(156, 88);
    QTest::newRow("two pages") << 2 << QSize(162, 99);
}

void TestPdfConvert::thumbnailsByPageCount()
{
    QFETCH(int, count);
    QFETCH(QSize, thumbnail);
    const QString pdf = m_dir.filePath(QStringLiteral("pages%1.pdf").arg(count));
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(count, QSizeF(612, 792))));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    run.start();
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.ready->size(), 1);
    QCOMPARE(run.pages->size(), count);
    // The two arguments are the page just done and the total, so the last report carries the count
    // twice.
    QCOMPARE(run.pages->last(), QList<QVariant>({count, count}));
    for (int n = 1; n <= count; ++n)
        QCOMPARE(pictureSizeInPdfTest(out.filePath(QStringLiteral("Thumbnail%1.png").arg(n))), thumbnail);
}

// Pages are encoded side by side while later ones render: each report still
// comes in page order, and only once that page's files are on disk.
void TestPdfConvert::pagesReportedInOrderWithTheirFiles()
{
    const QString pdf = m_dir.filePath("seven.pdf");
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(7, QSizeF(612, 792))));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    QList<int> reported;
    QList<int> withFiles;
    // A direct connection runs the lambda inside the emission, so the files are looked for at the
    // very moment of the report. A queued one would look later, when files written too late might
    // already be there.
    QObject::connect(
        run.converter, &PdfConvertManager::signalPageConverted, run.converter,
        [&, folder = out.path()](int page, int) {
            reported << page;
            // A page joins the second list only if both its files exist. Comparing the two lists
            // separately tells a wrong order from a report that came too early.
            if (QFile::exists(QStringLiteral("%1/Page%2.png").arg(folder).arg(page))
                && QFile::exists(QStringLiteral("%1/Thumbnail%2.png").arg(folder).arg(page)))
                withFiles << page;
        },
        Qt::DirectConnection);
    run.start();
    QVERIFY(run.waitUntilGone());
    const QList<int> pages{1, 2, 3, 4, 5, 6, 7};
    // The lists are filled on the worker thread and read only after that thread has ended.
    // Equality also rules out missing and repeated reports.
    QCOMPARE(reported, pages);
    QCOMPARE(withFiles, pages);
    QCOMPARE(run.pages->last(), QList<QVariant>({7, 7}));
    QCOMPARE(run.finished->size(), 1);
}

void TestPdfConvert::unreadableDocuments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("password") << "password";
    QTest::newRow("corrupt") << "corrupt";
    QTest::newRow("missing") << "missing";
    // The empty kind leaves the path itself null, whereas "missing" names a file that was never
    // written.
    QTest::newRow("no path") << "";
}

void TestPdfConvert::unreadableDocuments()
{
    QFETCH(QString, kind);
    QString pdf;
    if (!kind.isEmpty())
        pdf = m_dir.filePath(kind + ".pdf");
    if (kind == "password")
        QVERIFY(PdfFixture::writeWithPassword(pdf));
    // The header looks like a PDF but no objects follow, so recognising the first bytes is not
    // enough to open it.
    if (kind == "corrupt")
        QVERIFY(PdfFixture::writeRaw(pdf, "%PDF-1.4\nnothing here\n"));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    run.start();
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.finished->size(), 1);
    QCOMPARE(run.finished->first().first().toBool(), false);
    // Ready is only announced for a document that could be opened. A failed one sends a single
    // finished(false) and leaves the folder empty.
    QCOMPARE(run.ready->size(), 0);
    QVERIFY(QDir(out.path()).isEmpty());
}

void TestPdfConvert::documentWithoutPages()
{
    const QString pdf = m_dir.filePath("empty.pdf");
    QVERIFY(PdfFixture::writeWithoutPages(pdf));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    run.start();
    QVERIFY(run.waitUntilGone());
    // An empty document still opens: it is announced as ready and finishes with true, but reports
    // no page and writes nothing. This sets it apart from an unreadable one.
    QCOMPARE(run.ready->size(), 1);
    QCOMPARE(run.pages->size(), 0);
    QCOMPARE(run.finished->size(), 1);
    QCOMPARE(run.finished->first().first().toBool(), true);
    QVERIFY(QDir(out.path()).isEmpty());
}

// Small files declaring huge or degenerate pages: every picture stays within
// the bounds, keeping its shape, a page that cannot be rendered fails the
// document, and a document of too many pages is refused before any page.
void TestPdfConvert::hostilePages_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QSize>("firstPage");   // of Page1.png
    QTest::addColumn<int>("pages");         // pictures written
    QTest::addColumn<int>("tooMany");       // signalTooManyPages
    QTest::addColumn<int>("peakMib");       // the most the high-water mark may rise
    const int most = PdfConvertManager::MaxPages;
    // A square page is reduced to 2880 x 2880, about 8.3 million pixels or 32 MiB at four bytes
    // each. At one pixel per point it would need some 790 MiB.
    QTest::newRow("a 14,400-point page") << PdfFixture::sharedContentPages(1, "[0 0 14400 14400]") << true
                                         << QSize(2880, 2880) << 1 << 0 << 160;
    // Four such pages may raise the peak to 256 MiB, far less than four times the single page's
    // 160, so the converter cannot hold on to finished pages.
    QTest::newRow("four of them") << PdfFixture::sharedContentPages(4, "[0 0 14400 14400]") << true
                                  << QSize(2880, 2880) << 4 << 0 << 256;
    // Enlarging this page to 1920 wide would make it over 27 million pixels high. The longer side
    // is held to 8192 instead, and the shorter one, 0.57 after scaling, stays at one pixel and
    // does not vanish.
    QTest::newRow("1 x 14,400") << PdfFixture::sharedContentPages(1, "[0 0 1 14400]") << true << QSize(1, 8192) << 1
                                << 0 << 32;
    QTest::newRow("14,400 x 1") << PdfFixture::sharedContentPages(1, "[0 0 14400 1]") << true << QSize(8192, 1) << 1
                                << 0 << 32;
    // One page over the limit is refused as a whole, and the signal reports the real page count,
    // not the limit.
    QTest::newRow("one page more") << PdfFixture::sharedContentPages(most + 1, "[0 0 16 9]") << false << QSize() << 0
                                   << most + 1 << 32;
    // One unit of 10 points: 10,000 points a side, within the bounds.
    QTest::newRow("/UserUnit 10") << PdfFixture::sharedContentPages(1, "[0 0 1000 1000]", "/UserUnit 10") << true
                                  << QSize(2880, 2880) << 1 << 0 << 160;
    // The unit multiplies both sides: 1200 * 2 = 2400 points wide, more than 1920, so the page is
    // not enlarged further.
    QTest::newRow("/UserUnit 2, wide") << PdfFixture::sharedContentPages(1, "[0 0 1200 600]", "/UserUnit 2") << true
                                       << QSize(2400, 1200) << 1 << 0 << 160;
    // A unit of zero counts as 1: 1200 x 600 points are then enlarged to 1920 x 960 like an
    // ordinary page.
    QTest::newRow("/UserUnit 0 is one 1/100") << PdfFixture::sharedContentPages(1, "[0 0 1200 600]", "/UserUnit 0")
                                              << true << QSize(1920, 960) << 1 << 0 << 160;
}

void TestPdfConvert::hostilePages()
{
    QFETCH(QByteArray, pdf);
    QFETCH(bool, succeeds);
    QFETCH(QSize, firstPage);
    QFETCH(int, pages);
    QFETCH(int, tooMany);
    QFETCH(int, peakMib);
    const QString path = m_dir.filePath(QStringLiteral("hostile.pdf"));
    QVERIFY(PdfFixture::writeRaw(path, pdf));
    QTemporaryDir out;
    ConvertRun run(path, out.path());
    QueuedSignalSpy refused(run.converter.data(), &PdfConvertManager::signalTooManyPages);
    // Created after the document is written and just before the start, so the rise covers the
    // conversion and not the set-up.
    const PeakMemory peak;
    run.start();
    QVERIFY(run.waitUntilGone());
    // Whatever the page's shape, no picture of it outgrows the bounds.
    QVERIFY2(peak.riseMib() < peakMib, qPrintable(QStringLiteral("rose by %1 MiB").arg(peak.riseMib())));
    QCOMPARE(run.finished->size(), 1);
    QCOMPARE(run.finished->first().first().toBool(), succeeds);
    QCOMPARE(refused.size(), tooMany ? 1 : 0);
    // The refusal comes before the document is announced, so ready must not have been sent.
    if (tooMany) {
        QCOMPARE(refused.first().first().toInt(), tooMany);
        QCOMPARE(run.ready->size(), 0);
    }
    if (succeeds)
        QCOMPARE(run.pages->size(), pages);
    // The filter leaves out the thumbnails, so the number of names equals the number of page
    // pictures.
    const QStringList written = QDir(out.path()).entryList({QStringLiteral("Page*.png")}, QDir::Files);
    if (succeeds)
        QCOMPARE(written.size(), pages);
    // The refused row passes a default QSize, which is invalid, and so skips this check.
    if (firstPage.isValid())
        QCOMPARE(pictureSizeInPdfTest(out.filePath("Page1.png")), firstPage);
    for (const QString &name : written) {
        const QSize size = pictureSizeInPdfTest(out.filePath(name));
        // Widened before multiplying: the product of two large sides, say 50,000 x 50,000, would
        // overflow an int.
        QVERIFY(qint64(size.width()) * size.height() <= PdfConvertManager::MaxPagePixels);
        QVERIFY(size.width() <= PdfConvertManager::MaxPageSide && size.height() <= PdfConvertManager::MaxPageSide);
    }
}

// What the engine answers for a page it cannot read has no picture size: the
// document then fails.
void TestPdfConvert::pagesWithoutASizeAreNotRendered_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("no page") << QSizeF(-1, -1);
    QTest::newRow("zero") << QSizeF(0, 0);
    // NaN makes every ordered comparison false, so a test for "width <= 0" alone would let it
    // through.
    QTest::newRow("not a number") << QSizeF(qQNaN(), 100);
    QTest::newRow("infinite") << QSizeF(100, qInf());
}

void TestPdfConvert::pagesWithoutASizeAreNotRendered()
{
    QFETCH(QSizeF, points);
    // The size rule is a static function, so it can be checked without a document, a thread or a
    // converter.
    QVERIFY(PdfConvertManager::renderSize(points).isEmpty());
}

// Page objects kept in a compressed object stream, as PDF 1.5 writers do,
// and a page tree with a loop in it.
void TestPdfConvert::userUnitsOfCompressedPages()
{
    // Objects 3, 4 and 5 exist only inside the compressed stream, so a plain search of the file's
    // text would not find the page entries.
    const QByteArray pages = "<< /Type /Pages /Kids [4 0 R 5 0 R] /Count 2 >>";
    const QByteArray first = "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 10 10] /UserUnit 3.5 >>";
    const QByteArray second = "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 10 10] >>";
    // The stream starts with pairs of object number and offset, counted from /First. The page tree
    // is at 0, the first page after it and one space, the second after both and two spaces; those
    // spaces are added when the body is joined.
    const QByteArray offsets = "3 0 4 " + QByteArray::number(pages.size() + 1) + " 5 "
                               + QByteArray::number(pages.size() + first.size() + 2) + " ";
    QByteArray objStm = "<< /Type /ObjStm /N 3 /First " + QByteArray::number(offsets.size()) + " /Filter /FlateDecode";
    const QByteArray body = offsets + pages + ' ' + first + ' ' + second;
    // qCompress puts a four-byte length in front of the zlib data. FlateDecode expects the zlib
    // data alone, so those bytes are cut off.
    const QByteArray deflated = qCompress(body).mid(4);
    objStm += " /Length " + QByteArray::number(deflated.size()) + " >>\nstream\n" + deflated + "\nendstream";
    // The fixture numbers the objects by position: the catalog is 1 and the stream 2, which is why
    // the packed objects begin at 3.
    const QByteArray compressed = PdfFixture::pdfWithObjects({"<< /Type /Catalog /Pages 3 0 R >>", objStm}, QByteArray());
    // A page without /UserUnit gets the default of 1.0.
    QCOMPARE(PdfUserUnits::parse(compressed, 2), QVector<double>({3.5, 1.0}));

    // The tree names itself, object 2, among its own kids. The parser must neither recurse without
    // end nor count it as a page, so only object 3 gives a value.
    const QByteArray loop = PdfFixture::pdfWithObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /UserUnit 2 >>"},
        QByteArray());
    QCOMPARE(PdfUserUnits::parse(loop, 1), QVector<double>({2.0}));
    // Where no page is found, the result still has one entry of 1.0 per page asked for, so it can
    // be indexed by page.
    QCOMPARE(PdfUserUnits::parse("%PDF-1.4 nothing", 2), QVector<double>({1.0, 1.0}));
}

// The stop comes while page 3 is finished and before page 4 starts: page 3
// is written, nothing after it (though later pages were already being
// encoded), nothing more is sent, and thread and converter end.
void TestPdfConvert::stopDuringALongDocument()
{
    const QString pdf = m_dir.filePath("ten.pdf");
    QVERIFY(PdfFixture::writePages(pdf, PdfFixture::samePages(10, QSizeF(612, 792))));
    QTemporaryDir out;
    ConvertRun run(pdf, out.path());
    PdfConvertManager *converter = run.converter;
    // Direct, so that the stop is set inside the report of page 3, before the converter goes on to
    // the next page.
    QObject::connect(
        converter, &PdfConvertManager::signalPageConverted, converter,
        [converter](int page, int) {
            if (page == 3)
                converter->cancelConvert();
        },
        Qt::DirectConnection);
    run.start();
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.pages->size(), 3);
    QCOMPARE(run.pages->last(), QList<QVariant>({3, 10}));
    // A stopped run sends no finished signal, neither true nor false. The thread ended through the
    // converter's destruction.
    QCOMPARE(run.finished->size(), 0);
    const QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // The whole folder is compared, so a picture of page 4 or later that slipped through while
    // being encoded would show up as an extra name.
    QCOMPARE(written, QStringList({"Page1.png", "Page2.png", "Page3.png", "Thumbnail1.png", "Thumbnail2.png",
                                   "Thumbnail3.png"}));
}

void TestPdfConvert::slideThumbnails_data()
{
    QTest::addColumn<QSize>("slide");
    QTest::addColumn<QPoint>("cut");
    // Scaled to 99 rows the slide is 176 wide, 14 more than 162, so 7 columns go on each side.
    QTest::newRow("16:9") << QSize(1920, 1080) << QPoint(7, 0);
    // Scaled to 162 columns the slide is 121.5 high, 22.5 more than 99, so about 11 rows go at the
    // top and at the bottom.
    QTest::newRow("4:3") << QSize(1024, 768) << QPoint(0, 11);
    QTest::newRow("thumbnail size") << QSize(162, 99) << QPoint(0, 0);
}

// A slide with a one-pixel frame in red shows where the cut went: the
// thumbnail's edges keep red only on the sides that were not cut.
void TestPdfConvert::slideThumbnails()
{
    QFETCH(QSize, slide);
    QFETCH(QPoint, cut);
    QImage picture(slide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The pen grows with the slide so that the frame survives the shrinking: 19 pixels at 1920
    // wide become about 1.7, and 10 pixels at 1024 wide about 1.6.
    painter.setPen(QPen(Qt::red, qMax(1, slide.width() / 100)));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // The painter must let go of the image before it is handed to a task on another thread.
    painter.end();
    const QString path = m_dir.filePath(QStringLiteral("Thumbnail%1.png").arg(slide.width()));
    // The thread pool deletes the task after it has run, so the pointer must not be used once the
    // task is started. The spy is attached before that, or a quick task could finish unseen.
    auto *task = new PptThumbTask(7, path, picture);
    QueuedSignalSpy generated(task, &PptThumbTask::signalThumbGenerated);
    QThreadPool::globalInstance()->start(task);
    QVERIFY(generated.wait(30000));
    // The task hands back the number it was given, 7, along with its success.
    QCOMPARE(generated.first(), QList<QVariant>({7, true}));
    const QImage thumbnail(path);
    QCOMPARE(thumbnail.size(), QSize(162, 99));
    // The bounds leave room for red mixed with some white by the scaling; plain white fails on its
    // green part.
    const bool leftIsFrame = thumbnail.pixelColor(0, 50).red() > 200 && thumbnail.pixelColor(0, 50).green() < 120;
    const bool topIsFrame = thumbnail.pixelColor(80, 0).red() > 200 && thumbnail.pixelColor(80, 0).green() < 120;
    // Red at an edge means that this side was kept, so it is expected exactly where the cut is 0.
    QCOMPARE(leftIsFrame, cut.x() == 0);
    QCOMPARE(topIsFrame, cut.y() == 0);
}

// Pages of one document differ at their tops (titles, headings) and look
// alike in their middles: a portrait page's thumbnail is cut from its top.
void TestPdfConvert::pageThumbnailsShowTheTop()
{
    // At 162 columns the page is scaled by 0.26, so 99 rows show about 379 page rows. The blue
    // band begins at row 400 and stays out of a cut from the top, while a centred cut, rows 249 to
    // 628, would contain it.
    QImage page(620, 877, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, 620, 40), Qt::red);
    painter.fillRect(QRect(0, 400, 620, 80), Qt::blue);
    painter.end();
    const QString folder = m_dir.filePath(QStringLiteral("portrait"));
    // The target folder is created here, before the pictures are written into it.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(PdfPagePictures::encode(page, QSize(162, 99)).write(folder, 1));
    const QImage thumbnail(folder + QStringLiteral("/Thumbnail1.png"));
    QCOMPARE(thumbnail.size(), QSize(162, 99));
    // The 40 red rows shrink to about 10, so row 2 lies well inside the heading.
    const QColor top = thumbnail.pixelColor(81, 2);
    QVERIFY2(top.red() > 200 && top.green() < 80 && top.blue() < 80, qPrintable(top.name()));
    // The blue band would be about 21 rows high in the thumbnail, so steps of 4 cannot miss it.
    for (int y = 0; y < thumbnail.height(); y += 4) {
        const QColor row = thumbnail.pixelColor(81, y);
        QVERIFY2(!(row.blue() > 200 && row.red() < 80), qPrintable(QStringLiteral("middle band at %1").arg(y)));
    }
}

OCUVI_TEST_CLASS(TestPdfConvert)
#include "tst_pdfconvert.moc"
