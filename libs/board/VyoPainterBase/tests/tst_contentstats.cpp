/*
 * Checks the figures a board reports about its content, first on an empty board and then with one
 * picture, one grade mark and one video card. The picture and the card are placed as draw commands
 * handed to the controller, the mark as a drawn gesture, and the view is then asked for counts,
 * sizes and grades.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/itemData/ItemDataMedia.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// Each call takes a fresh command id. The cast is unchecked and relies on CommandTypeDraw
// producing a CommandDraw; the caller still has to initialise the command before handing it over.
std::shared_ptr<Vpb::CommandDraw> beginOn(TestBoard &board)
{
    Vpb::VyoController &controller = board.controller();
    return std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(board.view().getName(), Vpb::CommandTypeDraw, controller.createCommandId()));
}

// Encodes the picture as PNG in memory, so the test needs no image file.
void placeGreyPicture(TestBoard &board, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Vpb::VyoController &controller = board.controller();
    auto begin = beginOn(board);
    begin->initPixmapBegin(TestBoard::sample({50, 50}), controller.createItemId(), controller.nextTopZValue(), width,
                           height, 0, png, QByteArray());
    controller.handleLocalCommand(begin);
}

} // namespace

class TestContentStats : public QObject
{
    Q_OBJECT

private slots:
    void emptyBoard();
    void countsAndGrades();
};

void TestContentStats::emptyBoard()
{
    TestBoard board;
    Vpb::VyoGraphicsViewBase &view = board.view();
    QCOMPARE(view.getBlackBoardItemCount(), quint64(0));
    QCOMPARE(view.getBlackBoardPictureNum(), quint64(0));
    QCOMPARE(view.getBlackBoardPixMapAllSize(), 0.0);
    // The counts are unsigned, so a zero sum shows in one check that no kind of homework item is
    // present.
    QCOMPARE(view.getHomeWorkRightImageNum() + view.getHomeWorkErrorImageNum() + view.getHomeWorkHarfRightImageNum()
                 + view.getHomeWorkGoogImageNum() + view.getHomeWorkAudioNum() + view.getHomeWorkVideoNum(),
             quint64(0));
    QVERIFY(view.getHomeWorkAudioData().isEmpty());
    QVERIFY(view.getHomeWorkVideoData().isEmpty());
    QVERIFY(!view.getHomeworkAudioPlayStatus());
    // Called with no audio on the board, to show that pausing is accepted when nothing plays.
    view.pauseHomeWorkPlayAudio();
    QCOMPARE(view.getCpuCore(), quint64(4000));
    view.setCpuCore(8);
    QCOMPARE(view.getCpuCore(), quint64(8));
}

void TestContentStats::countsAndGrades()
{
    TestBoard board;
    Vpb::VyoGraphicsViewBase &view = board.view();
    placeGreyPicture(board, 800, 600);
    // The same number has to go to begin, move and end, as it ties the three calls to one stroke.
    const int gesture = 9;
    board.begin(gesture, Vpb::ItemTypeTaskGood, {300, 300});
    board.move(gesture, {360, 350});
    board.end(gesture);
    auto card = beginOn(board);
    card->initFull(Vpb::ItemTypeVideo, {500, 100}, board.controller().createItemId(), 1, 160, 90, 5, "v", 0,
                   Vpb::ItemDataMedia::kSourceKindJson, R"({"homework":{"fileID":"v"}})");
    board.controller().handleLocalCommand(card);
    // The picture, the mark and the card count as three items, yet only the first counts as a
    // picture.
    QCOMPARE(view.getBlackBoardItemCount(), quint64(3));
    QCOMPARE(view.getBlackBoardPictureNum(), quint64(1));
    // The size is in pixels, 800 x 600 = 480000, not the length of the PNG data.
    QCOMPARE(view.getBlackBoardPixMapAllSize(), 480000.0);
    QCOMPARE(view.getHomeWorkGoogImageNum(), quint64(1));
    QCOMPARE(view.getHomeWorkVideoNum(), quint64(1));
    QCOMPARE(view.getHomeWorkVideoData().size(), 1);
    // The start values are ones the board would not report here, so each result shows whether it
    // was written: good, right and wrong are overwritten, even with 0, while second keeps its 77.
    int good = -1;
    int second = 77;
    int right = -1;
    int wrong = -1;
    view.getHomeworkGrade(good, second, right, wrong);
    QCOMPARE(good, 1);
    QCOMPARE(second, 77);
    QCOMPARE(right, 0);
    QCOMPARE(wrong, 0);
}

OCUVI_TEST_CLASS(TestContentStats)
#include "tst_contentstats.moc"
