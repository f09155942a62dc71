/*
 * Checks how board text is set, stored, painted and erased, and how draw commands fill it. The
 * font tests use BoardFontFamilies and BoardTextFont without a board and put font files into
 * temporary folders; the item tests build an ItemDataText with its view on a TestBoard and read
 * the result through ItemViewText. Expected families depend on the fonts installed on the machine,
 * so they are worked out at run time. Tests that place a font need the two DejaVu files at the
 * paths given below.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/view/BoardFontFamilies.h"
#include "VyoPainterBase/view/BoardTextFont.h"
#include "VyoPainterBase/view/itemView/ItemViewText.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

const VyoXUuid kTextId(1, 0, 0, 700);
// Two faces with different family names, so that the name a load returns tells which file was
// read.
const char kFontSource[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kOtherFontSource[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Puts a font file where the board looks for the language's cut.
bool placeFont(const QTemporaryDir &dir, const QString &fontType, const char *source = kFontSource)
{
    const QString target = BoardFontFamilies::fontFile(fontType, dir.path());
    // QFile::copy does not overwrite, so an earlier file has to go first. The result is ignored
    // because there may be none.
    QFile::remove(target);
    return QDir().mkpath(QFileInfo(target).path()) && QFile::copy(QString::fromLatin1(source), target);
}

// What board text is set in without a font file: Debian's packaged face.
QString packagedOrApplicationFamily(const QString &fontType)
{
    const QString packaged = BoardFontFamilies::packagedFamily(fontType);
    return QFontDatabase().hasFamily(packaged) ? packaged : QGuiApplication::font().family();
}

// A text item on the board, as the draw command makes it.
ItemDataText *textItem(TestBoard &board, int size, const QString &text)
{
    // The item is not handed to the board's data, so the caller owns it; the tests keep it in a
    // unique_ptr declared after the board, which is thus destroyed before the board.
    auto *item = new ItemDataText(ItemTypeText, kTextId, 1, size, Qt::blue, {});
    board.view().attachItemView(*item);
    // A tenth of 1280 by 720, which the stored record shows as 0.1 and 0.1.
    item->applyTextParam(QPointF(128, 72));
    item->setText(text);
    return item;
}

QByteArray written(ItemDataText &item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    item.writeData(out, 0, 1280, 720);
    return bytes;
}

// Paints the view into a white image and counts the pixels that are no longer white, so 0 means
// that nothing visible was drawn.
int inkedPixels(ItemViewText &view)
{
    const QRectF area = view.boundingRect();
    // The size is rounded to whole pixels; two more keep the far edges in the image.
    QImage image(area.size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle need not start at zero, so its corner is moved to the image's first pixel.
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = area;
    view.paint(&painter, &option, nullptr);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return inked;
}

} // namespace

// Board text is set in the language's font from the board's font folder,
// at fixed pixel sizes and line heights; a text box stores its text, size
// and box, and hides while the editor sits over it.
class TestTextItem : public QObject
{
    Q_OBJECT

private slots:
    void sizeTable_data();
    void sizeTable();
    void familyByLanguage_data();
    void familyByLanguage();
    void fontsPutInOrTakenOutMeanwhile();
    void storedRecord_data();
    void storedRecord();
    void emptyTextWritesNothing();
    void hiddenWhileEdited();
    void erasedWhole();
    void drawCommandsWriteTheText();
};

void TestTextItem::sizeTable_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("lineHeight");
    // Pixel sizes do not follow from the sizes by one rule: 36 and 48 both give 48 pixels and a
    // line of 62, while 64 stays 64.
    const struct { int size, pixel, line; } rows[] = {
        {10, 14, 20}, {14, 18, 24}, {18, 24, 31}, {24, 32, 42}, {36, 48, 62}, {48, 48, 62}, {64, 64, 94},
    };
    for (const auto &row : rows)
        QTest::addRow("%d", row.size) << row.size << row.pixel << row.line;
    // Unlisted: the family's line spacing at Qt's default size plus the size.
    const QFont plain(packagedOrApplicationFamily(QString()), -1, -1, false);
    // A size outside the table is used as the pixel size itself, here 20, and the fraction of the
    // line height is dropped.
    QTest::addRow("20") << 20 << 20 << int(QFontMetricsF(plain).lineSpacing() + 20);
}

void TestTextItem::sizeTable()
{
    QFETCH(int, size);
    QFETCH(int, pixelSize);
    QFETCH(int, lineHeight);
    BoardFontFamilies families;
    BoardTextFont font(&families);
    font.setFontSize(size);
    QCOMPARE(font.fontSize(), size);
    QCOMPARE(font.font().pixelSize(), pixelSize);
    QCOMPARE(font.lineHeight(), lineHeight);
    QCOMPARE(font.font().family(), packagedOrApplicationFamily(QString()));
}

void TestTextItem::familyByLanguage_data()
{
    QTest::addColumn<QString>("fontType");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("packaged");
    const struct {
        const char *type, *file, *packaged;
    } rows[] = {
        {"ja", "SourceHanSansJP-Regular.otf", "Noto Sans CJK JP"},
        {"ko", "SourceHanSansKR-Regular.otf", "Noto Sans CJK KR"},
        {"zh-tw", "SourceHanSansTW-Regular.otf", "Noto Sans CJK TC"},
        {"zh-TW", "SourceHanSansCN-Regular.otf", "Noto Sans CJK SC"},
        {"", "SourceHanSansCN-Regular.otf", "Noto Sans CJK SC"},
    };
    for (const auto &row : rows) {
        for (const bool there : {true, false}) {
            QTest::addRow("\"%s\", %s", row.type, there ? "its file there" : "no file")
                << QString::fromLatin1(row.type) << there << QString::fromLatin1(row.file)
                << QString::fromLatin1(row.packaged);
        }
    }
}

// The folder's file of the language when it is there, else Debian's
// packaged face of the same design, at the table's sizes either way.
void TestTextItem::familyByLanguage()
{
    QFETCH(QString, fontType);
    QFETCH(bool, fileThere);
    QFETCH(QString, file);
    QFETCH(QString, packaged);
    QTemporaryDir dir;
    QCOMPARE(BoardFontFamilies::fontFile(fontType, dir.path()), dir.path() + QStringLiteral("/font/") + file);
    QCOMPARE(BoardFontFamilies::packagedFamily(fontType), packaged);
    // The file has the language's name but DejaVu's content, so the family "DejaVu Sans" proves
    // that the folder's file won over the packaged face.
    if (fileThere)
        QVERIFY(placeFont(dir, fontType));
    BoardFontFamilies families;
    BoardTextFont font(&families);
    font.setFontType(fontType);
    font.setFontFilePath(dir.path());
    font.setFontSize(36);
    QCOMPARE(font.font().family(), fileThere ? QStringLiteral("DejaVu Sans") : packagedOrApplicationFamily(fontType));
    QCOMPARE(font.font().pixelSize(), 48);
    QCOMPARE(font.lineHeight(), 62);
}

// A font put into the folder, replaced or taken out while the studio runs
// is seen at the next text; another folder for the language has its own.
void TestTextItem::fontsPutInOrTakenOutMeanwhile()
{
    const QString korean = QStringLiteral("ko");
    QTemporaryDir dir;
    QTemporaryDir other;
    // One object serves all the loads, so whatever it remembers from an earlier load has to give
    // way when the file changes.
    BoardFontFamilies families;
    QCOMPARE(families.load(korean, dir.path()), BoardFontFamilies::packagedFamily(korean));
    QVERIFY(placeFont(dir, korean));
    QCOMPARE(families.load(korean, dir.path()), QStringLiteral("DejaVu Sans"));
    QVERIFY(placeFont(other, korean, kOtherFontSource));
    QCOMPARE(families.load(korean, other.path()), QStringLiteral("DejaVu Serif"));
    // Loading from the other folder must not replace what belongs to this one, although the
    // language is the same.
    QCOMPARE(families.load(korean, dir.path()), QStringLiteral("DejaVu Sans"));
    // Same path, new content: a check of the path alone would still answer "DejaVu Sans".
    QVERIFY(placeFont(dir, korean, kOtherFontSource));
    QCOMPARE(families.load(korean, dir.path()), QStringLiteral("DejaVu Serif"));
    QVERIFY(QFile::remove(BoardFontFamilies::fontFile(korean, dir.path())));
    QCOMPARE(families.load(korean, dir.path()), BoardFontFamilies::packagedFamily(korean));
}

void TestTextItem::storedRecord_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stored");
    // Sizes 36 and 48 are drawn alike, at 48 pixels with a line of 62, so the stored 36 looks the
    // same when read back. The neighbouring 47 shows that only the exact size is changed.
    QTest::newRow("48 as 36") << 48 << 36;
    QTest::newRow("47 kept") << 47 << 47;
    QTest::newRow("18 kept") << 18 << 18;
}

void TestTextItem::storedRecord()
{
    QFETCH(int, size);
    QFETCH(int, stored);
    TestBoard board;
    std::unique_ptr<ItemDataText> item(textItem(board, size, QStringLiteral("Ocuvi 文字")));
    ItemViewText::of(item.get())->setTextWidth(100);
    QDataStream in(written(*item));
    // The record's numbers are four-byte floats. QDataStream reads eight bytes for a float by
    // default, which would shift all fields after the first.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    float x = 0;
    float y = 0;
    quint8 fontSize = 0;
    quint32 color = 0;
    float boxWidth = 0;
    QByteArray text;
    in >> x >> y >> fontSize >> color >> boxWidth >> text;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The six fields are the whole record; a field added to it must be read here too.
    QVERIFY(in.atEnd());
    // 128 / 1280 and 72 / 720: each coordinate is divided by its own side of the board.
    QCOMPARE(x, 0.1f);
    QCOMPARE(y, 0.1f);
    QCOMPARE(int(fontSize), stored);
    QCOMPARE(color, item->getLineColorValue());
    // The view's rectangle is grown by 1.5 on each side.
    QCOMPARE(boxWidth, float(103.0 / 1280));
    QCOMPARE(QString::fromUtf8(text), QStringLiteral("Ocuvi 文字"));
}

// An empty text leaves no bytes at all, not a record with an empty string.
void TestTextItem::emptyTextWritesNothing()
{
    TestBoard board;
    std::unique_ptr<ItemDataText> item(textItem(board, 18, QString()));
    QVERIFY(written(*item).isEmpty());
    QCOMPARE(item->getPlainText(), QString());
}

void TestTextItem::hiddenWhileEdited()
{
    TestBoard board;
    std::unique_ptr<ItemDataText> item(textItem(board, 24, QStringLiteral("Hello")));
    ItemViewText &view = *ItemViewText::of(item.get());
    QCOMPARE(view.font().pixelSize(), 32);
    QCOMPARE(view.document()->firstBlock().blockFormat().lineHeight(), 42.0);
    QCOMPARE(view.defaultTextColor(), QColor(Qt::blue));
    QVERIFY(inkedPixels(view) > 0);
    // Only the painting stops; the item keeps its text and shows it again below.
    item->setTextShown(false);
    QCOMPARE(inkedPixels(view), 0);
    item->setTextShown(true);
    QVERIFY(inkedPixels(view) > 0);
    // A width or colour change re-applies the parameters.
    item->setLineWidth(36);
    QCOMPARE(view.font().pixelSize(), 48);
    item->setLineColor(RgbaColor(QColor(Qt::green)).packed());
    QCOMPARE(view.defaultTextColor(), QColor(Qt::green));
    QCOMPARE(view.getTag(), QStringLiteral("zh-tw"));
}

void TestTextItem::erasedWhole()
{
    TestBoard board;
    std::unique_ptr<ItemDataText> item(textItem(board, 18, QStringLiteral("Hello")));
    QPainterPath corner;
    // A 2 by 2 corner of the box is enough, whether or not a letter is under it. A text is not cut
    // into parts: nothing is returned as left over and the flag reports it erased.
    corner.addRect(QRectF(item->boundingRect().topLeft(), QSizeF(2, 2)));
    bool erased = false;
    QVERIFY(item->eraseByPath(&board.controller(), corner, erased).isEmpty());
    QVERIFY(erased);
    QVERIFY(item->getContourPoints().isEmpty());
}

void TestTextItem::drawCommandsWriteTheText()
{
    TestBoard board;
    auto begin = std::make_shared<CommandDraw>(VyoXUuid(1, 1, 2, 710));
    // Size 18 shows up as 24 pixels on the view, by the same table.
    begin->initBegin(ItemTypeText, TestBoard::sample(QPointF(200, 100)), kTextId, 3, 18, Qt::red, {}, false);
    begin->doCommand(&board.controller(), false);
    auto *item = qobject_cast<ItemDataText *>(board.controller().getItemData(kTextId).data());
    QVERIFY(item);
    QCOMPARE(item->pos(), QPointF(200, 100));
    QCOMPARE(ItemViewText::of(item)->font().pixelSize(), 24);

    // Later stages fold into the begin and run again, as the controller does.
    auto typed = std::make_shared<CommandDraw>(begin->getId());
    typed->initText(kTextId, QStringLiteral("typed"));
    begin->mergeFrom(typed);
    // Running the begin again must update the item it made, not make another: the pointer from the
    // first run is read right after.
    begin->doCommand(&board.controller(), false);
    QCOMPARE(item->getPlainText(), QStringLiteral("typed"));
    QVERIFY(item->boundingRect().width() > 10);
}

OCUVI_TEST_CLASS(TestTextItem)
#include "tst_textitem.moc"
