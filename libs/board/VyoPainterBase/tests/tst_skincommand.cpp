/*
 * Checks the path of a board's background skin from raw bytes to the scene. A block is decoded
 * into a VYOEdbFileHeader, the header is put into a CommandSkinImage, the command is encoded and
 * decoded again as a peer would receive it, and doCommand then places or updates the scene's skin
 * item. The first tests use the header alone and fix its decoding, encoding and rotation rules.
 * The later ones need a TestBoard and look at both the scene and the document header after the
 * command has run.
 */
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataSkin.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QtTest>

using namespace VyoPainterBase;
using BoardFileBytes::skinBlock;

namespace {

// A skin-info block as the board view writes it.
std::shared_ptr<CommandSkinImage> skinCommand(TestBoard &board, const QByteArray &block)
{
    // The block passes through the header's own decoder, so a malformed one does not fail here: it
    // gives a command whose header describes no skin, which the tests for short blocks depend on.
    VYOEdbFileHeader header;
    header.decodeSkinInfo(block);
    auto command = std::dynamic_pointer_cast<CommandSkinImage>(
        CommandBase::createCommand(QStringLiteral("board"), CommandTypeSkinImage,
                                   board.controller().createCommandId()));
    command->setSkinInfo(header);
    return command;
}

// Through the wire at the board's size, as a peer's board receives it.
std::shared_ptr<CommandSkinImage> travelled(const std::shared_ptr<CommandSkinImage> &command, int version = 40)
{
    // Encoding and decoding use the same 1280 by 720 size, so differences in board size play no
    // part in the results. The second byte is overwritten with the version before decoding, which
    // lets a test present the same command as coming from version 41.
    QByteArray bytes = command->encodeScaled(1280, 720);
    bytes[1] = char(version);
    return std::dynamic_pointer_cast<CommandSkinImage>(
        CommandBase::decodeCommand(QStringLiteral("board"), bytes, 1280, 720));
}

const QByteArray kCloudSkin = R"({"cosFile":{"host":"","url":""},"homework":{"fileID":"","url":""}})";

} // namespace

// The board's background picture travels as its document header's skin-info
// block; every board places the one skin item it keeps.
class TestSkinCommand : public QObject
{
    Q_OBJECT

private slots:
    void blockRoundTrip();
    void shortBlockCarriesNoSkin();
    void rotationRule_data();
    void rotationRule();
    void setsAndReusesTheSkinItem();
    void openingAnotherBoardLetsTheOldSkinGo();
    void blockOf41BytesTouchesNothing();
    void newerVersionCarriesNothing();
};

void TestSkinCommand::blockRoundTrip()
{
    // The angle, the top edge and the height differ from one another, so a field read from the
    // wrong place would show.
    const QByteArray block = skinBlock(180, kCloudSkin, QRectF(0.0, 0.25, 1.0, 0.5));
    VYOEdbFileHeader header;
    header.decodeSkinInfo(block);
    QCOMPARE(header.getSkinDataSize(), quint32(block.size()));
    QCOMPARE(header.getSkinKind(), quint8(10));
    QCOMPARE(header.getSkinY(), 0.25);
    QCOMPARE(header.getSkinSourceMode(), quint8(3));
    QCOMPARE(header.getSkinRotateAngle(), quint16(180));
    QCOMPARE(header.getSkinDescription(), kCloudSkin);
    // Comparing the whole block also covers values with no getter check above, such as the width
    // and height of the rectangle.
    QCOMPARE(header.encodeSkinInfo(), block);
    // The copy is checked by its encoded bytes, so a skin field that the copy constructor forgot
    // would change the block.
    const VYOEdbFileHeader copy(header);
    QCOMPARE(copy.encodeSkinInfo(), block);
}

void TestSkinCommand::shortBlockCarriesNoSkin()
{
    VYOEdbFileHeader header;
    // The size is recorded even for a block too short to hold a skin: it reads 10 while the kind
    // stays 0 and encoding gives nothing. A non-zero size therefore does not prove that a skin is
    // present.
    header.decodeSkinInfo(QByteArray(10, '\x01'));
    QCOMPARE(header.getSkinDataSize(), quint32(10));
    QCOMPARE(header.getSkinKind(), quint8(0));
    QVERIFY(header.encodeSkinInfo().isEmpty());
    // A description count running past the block keeps the skin as it was.
    QByteArray cut = skinBlock(0, kCloudSkin, QRectF(0, 0, 1, 1));
    // The header is the one that took the ten-byte block, so the state to be kept is the empty
    // one: kind 0 and no description.
    cut.chop(5);
    header.decodeSkinInfo(cut);
    QCOMPARE(header.getSkinKind(), quint8(0));
    QVERIFY(header.getSkinDescription().isEmpty());
}

void TestSkinCommand::rotationRule_data()
{
    // Angles go down to the nearest multiple of 90: 135 becomes 90, 89 becomes 0 and 359 becomes
    // 270. 450 is already a multiple, so it stays and is not wrapped to 90.
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("90") << 90 << 90;
    QTest::newRow("135") << 135 << 90;
    QTest::newRow("89") << 89 << 0;
    QTest::newRow("359") << 359 << 270;
    QTest::newRow("450, no upper bound") << 450 << 450;
}

void TestSkinCommand::rotationRule()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    VYOEdbFileHeader header;
    // The expected warning has to be registered before the setter runs. It is registered only for
    // angles that are not multiples of 90, because QtTest fails a test whose ignored message never
    // arrives.
    if (given % 90)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^skin angle is error"));
    header.setSkinRotateAngle(quint16(given));
    QCOMPARE(int(header.getSkinRotateAngle()), stored);
}

void TestSkinCommand::setsAndReusesTheSkinItem()
{
    TestBoard board;
    VyoGraphicsScene &scene = *board.view().getBoardScene();
    // 42 bytes: the shortest block with a skin.
    const QByteArray shortest = skinBlock(90, "x", QRectF(0.0, 0.0, 1.0, 0.5));
    QCOMPARE(shortest.size(), 42);
    travelled(skinCommand(board, shortest))->doCommand(&board.controller(), true);
    // A QPointer becomes null when its object is deleted, so the later comparisons with
    // skin.data() also fail if the item was replaced instead of reused.
    const QPointer<ItemDataSkin> skin = scene.getSkinItemData();
    QVERIFY(skin);
    QVERIFY(skin->getGraphicsItem() && skin->getGraphicsItem()->scene() == &scene);
    // The rectangle is given in fractions of the board: 1.0 of 1280 is 1280 wide and 0.5 of 720 is
    // 360 high.
    QCOMPARE(skin->getBoundWidth(), 1280.0);
    QCOMPARE(skin->getBoundHeight(), 360.0);
    QCOMPARE(skin->getRotation(), 90.0);
    QCOMPARE(board.dataMngr().getFileHeader().getSkinDataSize(), quint32(42));

    // The second command must overwrite what the first one set: the width becomes 0.5 * 1280 = 640
    // and the rotation goes from 90 back to 0.
    travelled(skinCommand(board, skinBlock(0, kCloudSkin, QRectF(0.0, 0.5, 0.5, 0.5))))
        ->doCommand(&board.controller(), true);
    QCOMPARE(scene.getSkinItemData(), skin.data());
    QCOMPARE(skin->getBoundWidth(), 640.0);
    QCOMPARE(skin->getRotation(), 0.0);

    // The maker's own picture goes straight into the skin.
    QPixmap picture(8, 4);
    picture.fill(Qt::red);
    // This command runs as it was made, without travelled(), and passes false where the received
    // commands above pass true.
    const auto own = skinCommand(board, skinBlock(0, "{}", QRectF(0.0, 0.0, 1.0, 1.0)));
    own->setPixmap(picture);
    own->doCommand(&board.controller(), false);
    QCOMPARE(scene.getSkinItemData(), skin.data());
    QCOMPARE(skin->getPixmapHelper()->getPixmap().size(), QSize(8, 4));
}

// A board opened over one with a skin takes the old skin off the scene and
// deletes it: the scene owns the one skin it shows.
void TestSkinCommand::openingAnotherBoardLetsTheOldSkinGo()
{
    TestBoard board;
    const QByteArray file = BoardFileBytes::version40File(QByteArray(), 0, 2, 590, 1280, skinBlock(0, kCloudSkin));
    QVERIFY(board.readInline(file));
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), TestSuite::guardMs(10000));
    const QPointer<ItemDataSkin> first = board.view().getBoardScene()->getSkinItemData();
    QVERIFY(first);
    QVERIFY(board.readInline(file));
    QTRY_VERIFY_WITH_TIMEOUT(board.view().getHasAuthority(), TestSuite::guardMs(10000));
    // The macro keeps the event loop running while it waits, so the old item may also be deleted a
    // little later than the new board opens.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), TestSuite::guardMs(10000));
    const ItemDataSkin *second = board.view().getBoardScene()->getSkinItemData();
    QVERIFY(second && second->getGraphicsItem()->scene() == board.view().getBoardScene());
}

void TestSkinCommand::blockOf41BytesTouchesNothing()
{
    TestBoard board;
    // One byte less than the shortest valid block. The document header must stay at size 0 and not
    // take 41, so the command leaves the stored header alone as well as the scene.
    QByteArray block = skinBlock(0, "x", QRectF(0.0, 0.0, 1.0, 1.0));
    block.chop(1);
    travelled(skinCommand(board, block))->doCommand(&board.controller(), true);
    QVERIFY(!board.view().getBoardScene()->getSkinItemData());
    QCOMPARE(board.dataMngr().getFileHeader().getSkinDataSize(), quint32(0));
}

void TestSkinCommand::newerVersionCarriesNothing()
{
    TestBoard board;
    // Decoding a newer version still returns a command of the same type, not null, but its skin
    // info is empty. Running it must then leave the scene without a skin.
    const auto decoded = travelled(skinCommand(board, skinBlock(0, kCloudSkin, QRectF(0, 0, 1, 1))), 41);
    QVERIFY(decoded);
    QCOMPARE(decoded->getSkinInfo().getSkinDataSize(), quint32(0));
    decoded->doCommand(&board.controller(), true);
    QVERIFY(!board.view().getBoardScene()->getSkinItemData());
}

OCUVI_TEST_CLASS(TestSkinCommand)
#include "tst_skincommand.moc"
