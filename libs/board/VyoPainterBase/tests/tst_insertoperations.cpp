/*
 * Checks how pictures, stamps and texts become board items, along two routes. Records built by the
 * helpers go straight to the controller, and the commands sent for them are compared by stage and
 * id; content from outside goes in through the data manager, and the resulting items are compared
 * by kind, size and place. Uploads can be held back in the web proxy and waits can be held and run
 * by hand, so the timing cases need no real delay. Items are read back in z order, which stands
 * for the order of insertion.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/operate/OperateDataInsertImage.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/model/operate/OperateDataInsertText.h"
#include "VyoPainterBase/controller/operate/OperateInsertPixmap.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace VyoPainterBase;

namespace {

// Returns the board's items of one type, lowest z first, so that index 0 is the item inserted
// first. The search rectangle reaches 100,000 units from the origin on each side, far beyond where
// these tests place anything. The pointers are borrowed from the board and must not be kept longer
// than it lives.
QList<BaseItemData *> itemsOfType(TestBoard &board, int type)
{
    QList<BaseItemData *> found;
    const QRectF everywhere(-100000, -100000, 200000, 200000);
    // The board hands out guarded pointers, which turn null when their item is deleted, hence the
    // check before use.
    for (const QPointer<BaseItemData> &item : board.dataMngr().getItemsInRect(everywhere, false, false)) {
        if (item && item->getItemType() == type)
            found.append(item.data());
    }
    std::sort(found.begin(), found.end(),
              [](BaseItemData *a, BaseItemData *b) { return a->getZValue() < b->getZValue(); });
    return found;
}

// QImage leaves the pixels of a new image uninitialised, so the fill is what makes the content
// defined.
QImage plainPicture(int width, int height, QColor color = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Keeps the draw commands out of all commands sent so far, in sending order. The list is a
// snapshot: a test has to call this again to see later stages.
QList<std::shared_ptr<CommandDraw>> draws(const SentCommands &sent)
{
    QList<std::shared_ptr<CommandDraw>> found;
    for (const std::shared_ptr<CommandBase> &command : sent.commands()) {
        if (auto draw = std::dynamic_pointer_cast<CommandDraw>(command))
            found.append(draw);
    }
    return found;
}

// A picture record by data (no path) or by address.
void insertPicture(TestBoard &board, const QString &address, const VyoXUuid &itemId)
{
    // The caller chooses the item id, so it can later find the item, its upload or its pixmap
    // helper by that id. The size of 64 x 48 goes into the record separately, since by address
    // there is no pixmap to take it from.
    OperateDataInsertPixmap record(board.controller().nextOperateId(), RecordStart);
    record.setInsertInfo(QPointF(100, 100), itemId, board.controller().nextTopZValue(), 64, 48);
    // By address the picture is fetched; with data it is uploaded.
    if (address.isEmpty())
        record.setPixmap(QPixmap::fromImage(plainPicture(64, 48)));
    record.setFilePath(address);
    board.controller().executeOperate(record);
}

// Hands a stamp record directly to the controller and lets queued work run, so the counters are
// current before the next stamp is checked.
void insertStamp(TestBoard &board, quint8 code)
{
    OperateDataInsertPixmap record(board.controller().nextOperateId(), RecordStart);
    record.setPictureInfo(QPointF(50, 50), board.controller().createItemId(), board.controller().nextTopZValue(),
                          code, QSize(40, 40));
    board.controller().executeOperate(record);
    QCoreApplication::processEvents();
}

} // namespace

// Pictures, stamps, texts and pasted images become items through the
// board's insert operations; pictures, texts and files from outside are
// fitted, placed and selected.
class TestInsertOperations : public QObject
{
    Q_OBJECT

private slots:
    void stampLimits_data();
    void stampLimits();
    void refusedStampWarnsAndSendsNothing();
    void pictureByAddressIsThreeStagesWithoutUpload();
    void pictureWithDataFinishesOnceAfterUploadOrTimeout_data();
    void pictureWithDataFinishesOnceAfterUploadOrTimeout();
    void pictureGoneBeforeItsUploadEndsTheOperation();
    void textInsertIsThreeStagesInTheTextStyle();
    void pastedImageBecomesAPicture();
    void centredBoardFitsToThePage();
    void tabBoardCascadesAndFits_data();
    void tabBoardCascadesAndFits();
    void cascadeRestartsOnAnotherPage();
    void homeworkBoardTakesFivePictures();
    void longTextIsCutWithTheTip();
    void richTextInDocumentOrderUntilAnError_data();
    void richTextInDocumentOrderUntilAnError();
    void filesAreReadByTheirOwnPath();
};

// Qt Test pairs a function ending in _data with the test of the same name. The types given to
// addColumn have to match those in QFETCH exactly, or the fetch fails at run time.
void TestInsertOperations::stampLimits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("onBoard");
    QTest::addColumn<bool>("refused");
    // The number is what the board holds before the new stamp: with 99 there one more is let in,
    // with 100 it is refused. Codes 200, 201 and 202 are counted alike, while code 210 passes at
    // 20 and is refused at 21.
    QTest::newRow("right 99") << 200 << 99 << false;
    QTest::newRow("right 100") << 200 << 100 << true;
    QTest::newRow("wrong 100") << 201 << 100 << true;
    QTest::newRow("half 99") << 202 << 99 << false;
    QTest::newRow("good 20") << 210 << 20 << false;
    QTest::newRow("good 21") << 210 << 21 << true;
    QTest::newRow("plain 5000") << 101 << 5000 << false;
}

void TestInsertOperations::stampLimits()
{
    QFETCH(int, code);
    QFETCH(int, onBoard);
    QFETCH(bool, refused);
    const quint64 n = quint64(onBoard);
    // Gives the number to the one counter that belongs to the code and zero to the other three, so
    // a refusal can come only from the code's own counter. Code 101 matches none of them, so all
    // four arguments are 0 in that row.
    const auto count = [&](int which) { return which == code ? n : 0; };
    QCOMPARE(OperateInsertPixmap::stampRefused(quint8(code), count(200), count(201), count(202), count(210)), refused);
}

// The hundredth right mark is refused through the view; wrong marks are
// counted apart.
void TestInsertOperations::refusedStampWarnsAndSendsNothing()
{
    TestBoard board;
    // These stamps go through the controller: the last one is checked against 99 already on the
    // board and passes, which makes 100. The next one is checked against 100 and refused.
    for (int i = 0; i < 100; ++i)
        insertStamp(board, 200);
    QCOMPARE(board.dataMngr().getHomeWorkRightImageNum(), quint64(100));
    // Collecting starts only after the hundred stamps, so an empty list means that the refused one
    // sent nothing.
    SentCommands sent(board);
    insertStamp(board, 200);
    QCOMPARE(board.view().gradeWarnings, 1);
    QVERIFY(sent.commands().isEmpty());
    QCOMPARE(board.dataMngr().getHomeWorkRightImageNum(), quint64(100));
    insertStamp(board, 201);
    QCOMPARE(board.dataMngr().getHomeWorkErrorImageNum(), quint64(1));
    QCOMPARE(board.view().gradeWarnings, 1);
}

// With an address there is nothing to upload, so the operation runs through all its stages without
// waiting for a notice. The three commands share one id, which ties them together as one
// operation.
void TestInsertOperations::pictureByAddressIsThreeStagesWithoutUpload()
{
    TestBoard board;
    SentCommands sent(board);
    const VyoXUuid itemId(1, 0, 0, 501);
    insertPicture(board, QStringLiteral("https://pictures.example/a.png"), itemId);
    // The later stages need not have been sent when executeOperate returns, so the count is
    // polled.
    QTRY_COMPARE(draws(sent).size(), 3);
    const auto stages = draws(sent);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(stages.at(i)->getStage(), i);
        QCOMPARE(stages.at(i)->getId(), stages.first()->getId());
    }
    QVERIFY(board.webProxy().uploads.isEmpty());
    QCOMPARE(board.webProxy().downloads.size(), 1);
    QVERIFY(board.item(itemId));
}

void TestInsertOperations::pictureWithDataFinishesOnceAfterUploadOrTimeout_data()
{
    QTest::addColumn<bool>("byNotice");
    QTest::newRow("upload notice") << true;
    QTest::newRow("ten seconds") << false;
}

// The last two stages wait for whichever comes first, the upload notice or the time-out. Each row
// lets one of them finish the operation and then delivers the other, which must not send the
// ending a second time.
void TestInsertOperations::pictureWithDataFinishesOnceAfterUploadOrTimeout()
{
    QFETCH(bool, byNotice);
    TestBoard board;
    HeldWaits waits(board);
    // Without this the proxy could answer at once and the state between the first stage and the
    // end could not be observed.
    board.webProxy().holdUploads = true;
    SentCommands sent(board);
    const VyoXUuid itemId(1, 0, 0, 502);
    insertPicture(board, QString(), itemId);
    QCoreApplication::processEvents();
    // Only the opening stage is out while the upload is pending. The upload is known by the item
    // id as text, and the same text has to be passed in the notice below.
    QCOMPARE(draws(sent).size(), 1);
    QCOMPARE(board.webProxy().uploads, QStringList{itemId.toString()});
    QCOMPARE(waits.lastMs(), OperateInsertPixmap::kUploadTimeoutMs);
    UtilsPixmapMngr *pictures = board.controller().getPixmapMngr();
    // The notice reports false and carries no address, yet it still has to finish the operation: a
    // failed upload must not leave it open.
    if (byNotice)
        pictures->onFinishUploadPix2Cos(itemId.toString(), false, QString());
    else
        QVERIFY(waits.runLast());
    QTRY_COMPARE(draws(sent).size(), 3);
    // The other of the two comes late and changes nothing.
    if (byNotice)
        waits.runLast();
    else
        pictures->onFinishUploadPix2Cos(itemId.toString(), true, QStringLiteral("https://cos.example/a.png"));
    // Gives a wrongly queued second ending the chance to be sent before the count is checked
    // again.
    QCoreApplication::processEvents();
    QCOMPARE(draws(sent).size(), 3);
    QCOMPARE(draws(sent).last()->getStage(), 2);
}

void TestInsertOperations::pictureGoneBeforeItsUploadEndsTheOperation()
{
    TestBoard board;
    HeldWaits waits(board);
    board.webProxy().holdUploads = true;
    SentCommands sent(board);
    const VyoXUuid itemId(1, 0, 0, 503);
    insertPicture(board, QString(), itemId);
    // Dropping the helper takes away the picture the operation is waiting for. The operation must
    // then end quietly, with its opening stage as the only command sent.
    board.controller().getPixmapMngr()->removePixmapHelper(itemId);
    // The operation ends: its time-out has no context left.
    QTRY_VERIFY(!waits.runLast());
    QCoreApplication::processEvents();
    QCOMPARE(draws(sent).size(), 1);
}

void TestInsertOperations::textInsertIsThreeStagesInTheTextStyle()
{
    TestBoard board;
    // The record carries only a position and the text. The width of 36 found in the first command
    // therefore comes from the style set on the view here, which has to happen before the record
    // is executed.
    board.view().setTextParam(TextParam(Qt::magenta, 36));
    SentCommands sent(board);
    OperateDataInsertText record(board.controller().nextOperateId());
    record.setText(QPointF(300, 200), QStringLiteral("Grüße"));
    board.controller().executeOperate(record);
    const auto stages = draws(sent);
    // No polling here: all three stages of a text are sent before executeOperate returns.
    QCOMPARE(stages.size(), 3);
    QCOMPARE(stages.at(0)->getWidth(), 36);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(stages.at(i)->getId(), stages.first()->getId());
    const QList<BaseItemData *> texts = itemsOfType(board, ItemTypeText);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(static_cast<ItemDataText *>(texts.first())->getPlainText(), QStringLiteral("Grüße"));
}

// Once the operation did nothing with the image it carried.
void TestInsertOperations::pastedImageBecomesAPicture()
{
    TestBoard board;
    OperateDataInsertImage record(board.controller().nextOperateId(), RecordOneShot);
    record.setImage(plainPicture(120, 80), QByteArray());
    board.controller().executeOperate(record);
    // The picture may appear only after further turns of the event loop. Its size shows that a
    // small image is taken over unscaled.
    QTRY_COMPARE(itemsOfType(board, ItemTypePixmap).size(), 1);
    QCOMPARE(itemsOfType(board, ItemTypePixmap).first()->boundingRect().size(), QSizeF(120, 80));
}

// Offline and not "bb": centred, fitted to the box and then to the page.
void TestInsertOperations::centredBoardFitsToThePage()
{
    TestBoard board;
    // To fit a width of 1280 the picture is scaled by 0.32, which turns 4000 x 3000 into 1280 x
    // 960.
    board.dataMngr().insertImage(plainPicture(4000, 3000));
    const QList<BaseItemData *> pictures = itemsOfType(board, ItemTypePixmap);
    QCOMPARE(pictures.size(), 1);
    const QRectF visible = board.view().getVisibleSceneRect();
    const QRectF placed = pictures.first()->boundingRect();
    QCOMPARE(placed.size(), QSizeF(1280, 960));
    QCOMPARE(placed.center().x(), visible.center().x());
    // Half of the 960 is 480. Centring a picture taller than the visible area would put its top
    // above the page, so the top stops at 0.
    QCOMPARE(placed.top(), qMax(0.0, visible.center().y() - 480));
    QVERIFY(board.view().getViewControl()->getSelectedItems().contains(pictures.first()));
}

// The board is 1280 x 720 with a margin of 48 on each side, which leaves 1184 x 624. The wide
// picture shrinks by 1184 / 2000 = 0.592 to a height of 296, the tall one by 624 / 2000 = 0.312 to
// a width of 156. Smaller pictures are not enlarged.
void TestInsertOperations::tabBoardCascadesAndFits_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small") << QSize(100, 100) << QSize(100, 100);
    QTest::newRow("wide") << QSize(2000, 500) << QSize(1184, 296);
    QTest::newRow("as wide as the limit") << QSize(1184, 100) << QSize(1184, 100);
    QTest::newRow("tall") << QSize(500, 2000) << QSize(156, 624);
}

void TestInsertOperations::tabBoardCascadesAndFits()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    TestBoard board(false, QStringLiteral("TabBlackboard1"));
    QCOMPARE(board.dataMngr().getBoardAreaSize(), QSize(1280, 720));
    for (int i = 0; i < 4; ++i)
        board.dataMngr().insertImage(plainPicture(picture.width(), picture.height()));
    const QList<BaseItemData *> pictures = itemsOfType(board, ItemTypePixmap);
    QCOMPARE(pictures.size(), 4);
    // Each picture is set 20 further right and down than the one before. After three places the
    // fourth returns to the first corner, and the size of the picture plays no part in this.
    const QList<QPointF> corners{{48, 48}, {68, 68}, {88, 88}, {48, 48}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pictures.at(i)->boundingRect().topLeft(), corners.at(i));
        QCOMPARE(pictures.at(i)->boundingRect().size(), QSizeF(shown));
    }
}

void TestInsertOperations::cascadeRestartsOnAnotherPage()
{
    TestBoard board(false, QStringLiteral("TabBlackboard1"));
    board.dataMngr().insertImage(plainPicture(50, 50));
    board.dataMngr().insertImage(plainPicture(50, 50));
    // Moving the view to another page resets the cascade: the third picture starts at x 48 again
    // instead of going on to 88. Only x is compared, as y also depends on the page.
    board.view().targetPage = 1.0;
    board.dataMngr().insertImage(plainPicture(50, 50));
    const QList<BaseItemData *> pictures = itemsOfType(board, ItemTypePixmap);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures.at(1)->boundingRect().topLeft(), QPointF(68, 68));
    QCOMPARE(pictures.at(2)->boundingRect().topLeft().x(), 48.0);
}

// Five pictures are taken on a homework board; the sixth adds no item and raises one warning.
void TestInsertOperations::homeworkBoardTakesFivePictures()
{
    TestBoard board;
    board.view().homework = true;
    for (int i = 0; i < 6; ++i)
        board.dataMngr().insertPixmap(QPixmap::fromImage(plainPicture(30, 30)));
    QCOMPARE(itemsOfType(board, ItemTypePixmap).size(), 5);
    QCOMPARE(board.view().pictureWarnings, 1);
}

void TestInsertOperations::longTextIsCutWithTheTip()
{
    TestBoard board;
    // One character more than the limit, the smallest input that is cut.
    board.dataMngr().insertText(QString(10001, QLatin1Char('x')));
    const QList<BaseItemData *> texts = itemsOfType(board, ItemTypeText);
    QCOMPARE(texts.size(), 1);
    // The presenter's first 10,000 characters; the breaks in the long run come on top.
    QCOMPARE(static_cast<ItemDataText *>(texts.first())->getPlainText().remove(QChar(0x200B)),
             QString(10000, QLatin1Char('x')));
    QCOMPARE(board.view().messageTips, QList<int>{1});
    QVERIFY(board.dataMngr().isContextChanged());
}

void TestInsertOperations::richTextInDocumentOrderUntilAnError_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QList<int>>("kinds");
    // The %1 in the path survives the arg calls below, because arg does not look again into the
    // text it has just inserted. The test itself fills it in once the temporary file exists.
    const QString picture = QStringLiteral("<EditElement type=\"1\" path=\"%1\"/>");
    QTest::newRow("picture, skipped, text")
        << QStringLiteral("<doc>%1<EditElement type=\"2\">no</EditElement><EditElement type=\"0\">hi</EditElement></doc>")
               .arg(picture)
        << QList<int>{ItemTypePixmap, ItemTypeText};
    // What was read before the error stays on the board; the picture after the mismatched tag is
    // never reached.
    QTest::newRow("malformed after a text")
        << QStringLiteral("<doc><EditElement type=\"0\">one</EditElement><x></y>%1</doc>").arg(picture)
        << QList<int>{ItemTypeText};
    // Two hundred open elements surround the text, and no item may come from it.
    QTest::newRow("deeply nested") << QString(QStringLiteral("<a>")).repeated(200) +
                                          QStringLiteral("<EditElement type=\"0\">deep</EditElement>")
                                   << QList<int>{};
    QTest::newRow("not a local file")
        << QStringLiteral("<doc><EditElement type=\"1\" path=\"https://pictures.example/a.png\"/></doc>")
        << QList<int>{};
}

void TestInsertOperations::richTextInDocumentOrderUntilAnError()
{
    QFETCH(QString, xml);
    QFETCH(QList<int>, kinds);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pic.png"));
    QVERIFY(plainPicture(40, 30).save(path));
    TestBoard board;
    // Empty input must add nothing; an item made here would show up in the comparison at the end.
    board.dataMngr().insertRichText(QString());
    board.dataMngr().insertRichText(xml.replace(QLatin1String("%1"), QUrl::fromLocalFile(path).toString()));
    QList<int> made;
    // Collects items of every type rather than one, so that an unexpected kind fails the test too.
    // Sorted by z, the kinds have to follow the order of the elements in the document.
    const QRectF everywhere(-100000, -100000, 200000, 200000);
    QList<QPointer<BaseItemData>> items = board.dataMngr().getItemsInRect(everywhere, false, false);
    std::sort(items.begin(), items.end(), [](const QPointer<BaseItemData> &a, const QPointer<BaseItemData> &b) {
        return a->getZValue() < b->getZValue();
    });
    for (const QPointer<BaseItemData> &item : items)
        made.append(item->getItemType());
    QCOMPARE(made, kinds);
}

void TestInsertOperations::filesAreReadByTheirOwnPath()
{
    QTemporaryDir folder;
    const QString jpg = folder.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(plainPicture(30, 20).save(jpg, "JPG"));
    // Shares the base name of the JPEG but measures 40 x 10, so the size of the inserted picture
    // tells which of the two files was read.
    QVERIFY(plainPicture(40, 10).save(folder.filePath(QStringLiteral("photo.png")), "PNG"));
    QFile broken(folder.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered bytes to disk before the board reads the file.
    broken.close();
    TestBoard board;
    // The unreadable file comes first on purpose: it has to be skipped without stopping the one
    // after it.
    board.dataMngr().insertUrls({QUrl::fromLocalFile(broken.fileName()), QUrl::fromLocalFile(jpg)});
    const QList<BaseItemData *> pictures = itemsOfType(board, ItemTypePixmap);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first()->boundingRect().size(), QSizeF(30, 20));
}

OCUVI_TEST_CLASS(TestInsertOperations)
#include "tst_insertoperations.moc"
