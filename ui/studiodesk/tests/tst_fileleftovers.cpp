// What an ended preparation removes: the fetched file, the content folder or
// both, for every state and the kinds whose answer differs.
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/filetransfermanager/FileLeftovers.h"
#include "studiodesk/SupportedFileType.h"

#include "TestSuite.h"

#include <QtTest>

// Checks, row by row, what FileLeftovers::of wants deleted once a preparation ends in a given
// state for a given kind of file. removal_data supplies the state, the kind and the two expected
// flags, and removal compares them with the returned pair. State and kind are varied together,
// since one state can give different answers for different kinds. Only the decision is tested; no
// file is touched.
class TestFileLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void removal_data();
    void removal();
};

void TestFileLeftovers::removal_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("folder");
    const int slides = SupportedFileType::SlideShow;
    const int cloudSlides = SupportedFileType::CloudSlideShow;
    const int pdf = SupportedFileType::Pdf;
    const int cloudPdf = SupportedFileType::CloudPdf;
    const int picture = SupportedFileType::CloudPicture;
    QTest::newRow("thumbnails of slides") << int(TransitionState::DownloadingThumbnails) << slides << false << true;
    QTest::newRow("thumbnails of cloud slides") << int(TransitionState::DownloadingThumbnails) << cloudSlides << false
                                                << true;
    QTest::newRow("pdf download of cloud pdf") << int(TransitionState::DownloadingPdf) << cloudPdf << true << false;
    QTest::newRow("pdf download of cloud slides") << int(TransitionState::DownloadingPdf) << cloudSlides << false
                                                  << true;
    // With the state held at RenderingLocally, the kind alone decides about the file: Pdf expects
    // false, so the presenter's own document survives, while CloudPdf expects true because that
    // PDF was fetched.
    QTest::newRow("rendering the presenter's pdf") << int(TransitionState::RenderingLocally) << pdf << false << true;
    QTest::newRow("rendering a fetched pdf") << int(TransitionState::RenderingLocally) << cloudPdf << true << true;
    QTest::newRow("failed cloud picture") << int(TransitionState::Failed) << picture << true << false;
    QTest::newRow("failed presenter's pdf") << int(TransitionState::Failed) << pdf << false << true;
    QTest::newRow("picture download") << int(TransitionState::DownloadingPicture) << picture << false << false;
    QTest::newRow("uploading") << int(TransitionState::Uploading) << slides << false << false;
    QTest::newRow("converting") << int(TransitionState::Converting) << cloudPdf << false << false;
}

void TestFileLeftovers::removal()
{
    QFETCH(int, state);
    QFETCH(int, kind);
    const FileLeftovers::Removal removal = FileLeftovers::of(state, kind);
    // A mismatch here ends the row, so the folder flag is compared only when the file flag was
    // right.
    QTEST(removal.file, "file");
    QTEST(removal.folder, "folder");
}

OCUVI_TEST_CLASS(TestFileLeftovers)
#include "tst_fileleftovers.moc"
