#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/view/BoardExport.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

const QString kUnwritable = QStringLiteral("/proc/no-such-folder/board.png");

VyoXUuid exportedId(int n) { return VyoXUuid(1, 0, 0, quint64(2400 + n)); }

// A horizontal stroke at the height, 200 units long.
QPointer<BaseItemData> strokeAt(TestBoard &board, int n, double y, int type = ItemTypeTraceLine)
{
    board.begin(n, type, QPointF(100, y), 0, 0, exportedId(n));
    board.move(n, QPointF(300, y + (type == ItemTypeTraceLine ? 0 : 40)));
    board.end(n);
    return board.controller().getItemData(exportedId(n));
}

int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Sized: the binary streams hold NUL bytes.
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    return text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
}

} // namespace

// Pictures and documents of a board: what they hold, their sizes, and the
// failures they report.
class TestBoardExport : public QObject
{
    Q_OBJECT

private slots:
    void viewPictureCropsAndCaptions();
    void scenePictureKeepsTheSelection();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void croppedPngBand();
    void pdfPages_data();
    void pdfPages();
    void whiteItemsPrintGrey();
    void reportStacksContentRuns();
};

void TestBoardExport::viewPictureCropsAndCaptions()
{
    TestBoard board;
    QVERIFY(board.view().getImageFromView(Qt::white, QString(), 0).isNull());
    strokeAt(board, 1, 200);
    const QImage plain = board.view().getImageFromView(Qt::white, QString(), 0);
    // Cropped 10 units below the stroke's lower edge.
    QCOMPARE(plain.width(), 1280);
    QVERIFY2(qAbs(plain.height() - 212) <= 3, QByteArray::number(plain.height()));
    QCOMPARE(plain.pixelColor(1270, 5), QColor(102, 102, 102));
    QVERIFY(plain.pixelColor(200, 200) != QColor(102, 102, 102));

    const QImage tall = board.view().getImageFromView(Qt::white, QString(), 500);
    QCOMPARE(tall.height(), 500);
    QVERIFY(tall.pixelColor(200, 200) != QColor(102, 102, 102));

    const QImage oneLine = board.view().getImageFromView(Qt::white, QStringLiteral("Lesson"), 0);
    const int lineHeight = oneLine.height() - plain.height();
    QVERIFY(lineHeight > 20);
    const QImage wrapped = board.view().getImageFromView(Qt::white, QStringLiteral("Lesson ").repeated(60), 0);
    QVERIFY((wrapped.height() - plain.height()) >= 2 * lineHeight);
    QCOMPARE((wrapped.height() - plain.height()) % lineHeight, 0);
}

// The picture is taken without the selection's frame; the selection comes
// back afterwards.
void TestBoardExport::scenePictureKeepsTheSelection()
{
    TestBoard board;
    const QPointer<BaseItemData> stroke = strokeAt(board, 1, 300);
    board.view().getViewControl()->setSelectedItems({stroke}, true);
    QPixmap picture(1280, 720);
    picture.fill(Qt::white);
    board.view().savePngFile(picture);
    const QImage image = picture.toImage();
    QVERIFY(image.pixelColor(200, 300) != QColor(Qt::white));
    QCOMPARE(image.pixelColor(640, 600), QColor(Qt::white));
    QCOMPARE(board.view().getViewControl()->getSelectedItems(), QList<QPointer<BaseItemData>>({stroke}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.png"));
    QVERIFY(board.view().savePngFile(path, picture));
    QCOMPARE(QImage(path).size(), QSize(1280, 720));
    QCOMPARE(board.view().getViewControl()->getSelectedItems().size(), 1);
}

void TestBoardExport::failedWritesAreReported_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("png over a picture") << 0;
    QTest::newRow("cropped png") << 1;
    QTest::newRow("pdf") << 2;
    QTest::newRow("report") << 3;
    QTest::newRow("png over the skin, without one") << 4;
}

void TestBoardExport::failedWritesAreReported()
{
    QFETCH(int, form);
    TestBoard board;
    strokeAt(board, 1, 300);
    const QSizeF sceneSize = board.view().getBoardScene()->sceneRect().size();
    bool written = true;
    switch (form) {
    case 0:
        written = board.view().savePngFile(kUnwritable, QPixmap(64, 64));
        break;
    case 1:
        written = board.view().savePngFile(kUnwritable, Qt::black, {QStringLiteral("caption")});
        break;
    case 2:
        written = board.view().savePdfFile(QString(kUnwritable).replace(QStringLiteral(".png"), QStringLiteral(".pdf")),
                                           Qt::white);
        break;
    case 3:
        written = board.view().saveTeachingReportFile(kUnwritable, Qt::white, true);
        break;
    case 4: {
        QTemporaryDir dir;
        written = board.view().savePngFileAndSkin(dir.filePath(QStringLiteral("skin.png")));
        break;
    }
    }
    QVERIFY(!written);
    QCOMPARE(board.view().getBoardScene()->sceneRect().size(), sceneSize);
}

void TestBoardExport::croppedPngBand()
{
    TestBoard board;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cropped.png"));
    QVERIFY(!board.view().savePngFile(path, Qt::black, {}));
    strokeAt(board, 1, 200);
    QVERIFY(board.view().savePngFile(path, Qt::black, {}));
    const int content = QImage(path).height();
    QVERIFY(board.view().savePngFile(path, Qt::black, {QStringLiteral("any")}));
    const QImage banded(path);
    QCOMPARE(banded.height(), content + 100);
    // Board type 0 takes the dark ground, not the given colour.
    QCOMPARE(banded.pixelColor(1270, 5), QColor(0x21, 0x21, 0x21));
}

void TestBoardExport::pdfPages_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("lowestItem");
    QTest::addColumn<int>("printed");
    // 590 units: one page.
    QTest::newRow("one valid page") << 1 << 300.0 << 1;
    // 5 x 590: 1750 units on the first page, the rest from 1670 on the
    // second.
    QTest::newRow("tall board") << 5 << 3000.0 << 2;
}

void TestBoardExport::pdfPages()
{
    QFETCH(int, pages);
    QFETCH(double, lowestItem);
    QFETCH(int, printed);
    TestBoard board;
    board.view().changeTotalPageCount(1280, 720, pages);
    strokeAt(board, 1, 100);
    strokeAt(board, 2, lowestItem);
    board.view().setPdfFileNameAndTime(QStringLiteral("Lesson"), 0, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.pdf"));
    QVERIFY(board.view().savePdfFile(path, Qt::black));
    QCOMPARE(pdfPageCount(path), printed);
}

void TestBoardExport::whiteItemsPrintGrey()
{
    TestBoard board;
    const QPointer<BaseItemData> white = strokeAt(board, 1, 100, ItemTypeRectangle);
    const QPointer<BaseItemData> translucent = strokeAt(board, 2, 300, ItemTypeRectangle);
    const QPointer<BaseItemData> filled = strokeAt(board, 3, 500, ItemTypeRectangle);
    white->setLineColor(RgbaColor(QColor(Qt::white)).packed());
    translucent->setLineColor(RgbaColor(QColor(255, 255, 255, 128)).packed());
    filled->setFillColor(RgbaColor(QColor(Qt::white)).packed());
    const QList<QPointer<BaseItemData>> items{white, translucent, filled};

    const ItemColourChanges strokes = BoardExport::findItemsAndChangeColor(Qt::white, items, false);
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(white->getLineColor(), QColor(0x73, 0x73, 0x73));
    QCOMPARE(translucent->getLineColor().alpha(), 128);
    QCOMPARE(filled->getFillColor(), QColor(Qt::white));
    BoardExport::changeItemsColor(strokes, false);
    QCOMPARE(white->getLineColor(), QColor(Qt::white));

    const ItemColourChanges fills = BoardExport::findItemsAndChangeColor(Qt::white, items, true);
    QCOMPARE(fills.size(), 1);
    QCOMPARE(filled->getFillColor(), QColor(0x73, 0x73, 0x73));
    QCOMPARE(white->getLineColor(), QColor(Qt::white));
    BoardExport::changeItemsColor(fills, true);
    QCOMPARE(filled->getFillColor(), QColor(Qt::white));

    // Through a PDF: grey on paper, white again afterwards.
    QTemporaryDir dir;
    QVERIFY(board.view().savePdfFile(dir.filePath(QStringLiteral("white.pdf")), Qt::white));
    QCOMPARE(white->getLineColor(), QColor(Qt::white));
    QCOMPARE(filled->getFillColor(), QColor(Qt::white));
}

// Bands a third of the window high: content in bands 1 and 4-5 gives two
// runs, each drawn under one empty band.
void TestBoardExport::reportStacksContentRuns()
{
    TestBoard board;
    board.view().changeTotalPageCount(1280, 720, 3);
    strokeAt(board, 1, 360);
    strokeAt(board, 2, 1100);
    strokeAt(board, 3, 1200);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.jpg"));
    QVERIFY(board.view().saveTeachingReportFile(path, Qt::white, true));
    const double band = board.view().sceneRect().height() / 3.0;
    const QImage opaque(path);
    const QImage transparent(dir.filePath(QStringLiteral("report.png")));
    QCOMPARE(opaque.height(), qRound((1 + 1 + 2 + 1) * band));
    QCOMPARE(transparent.size(), opaque.size());
    QCOMPARE(transparent.pixelColor(5, 5).alpha(), 0);
    // The first run (band 1) lands under one empty band: where it was.
    QVERIFY(transparent.pixelColor(200, 360).alpha() > 0);
}

OCUVI_TEST_CLASS(TestBoardExport)
#include "tst_boardexport.moc"
