/*
 * Places audio and video on a fixture board through the controller's record dispatch and reads the
 * created items back. The helper builds a record, executes it and looks the item up by the id it
 * put in, so a null return tells a test that nothing was placed. The homework limits are checked
 * the same way, together with the warnings the view counts.
 */
#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"

#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

Vpb::BaseItemData *placeMedium(TestBoard &board, int type, int durationMs = 90500, const QString &fileId = "f")
{
    Vpb::VyoController &controller = board.controller();
    Vpb::OperateDataDrawAV record(Vpb::OperateParams(controller.nextOperateId()));
    Vpb::AVFileInfo media;
    media.fileId = fileId;
    media.fileName = QStringLiteral("lesson");
    media.url = QStringLiteral("https://h/m");
    media.thumb = QStringLiteral("https://h/t.png");
    media.duration = durationMs;
    media.type = type;
    const Vpb::VyoXUuid itemId = controller.createItemId();
    record.setMedia({100, 100}, itemId, controller.nextTopZValue(), media);
    controller.executeOperate(record);
    return board.item(itemId);
}

} // namespace

class TestDrawAV : public QObject
{
    Q_OBJECT

private slots:
    void placesAudioAndVideo();
    void homeworkLimits();
};

void TestDrawAV::placesAudioAndVideo()
{
    TestBoard board;
    auto *video = qobject_cast<Vpb::ItemDataVideo *>(placeMedium(board, 2));
    QVERIFY(video);
    // The record takes milliseconds while the item answers in whole seconds: 90500 gives 90, with
    // the half second dropped.
    QCOMPARE(video->getDuration(), 90);
    QCOMPARE(video->getThumbnail(), QStringLiteral("https://h/t.png"));
    QCOMPARE(video->getBoundWidth(), 160.0);
    QCOMPARE(video->getFileName(), QByteArray("lesson"));
    auto *audio = qobject_cast<Vpb::ItemDataAudio *>(placeMedium(board, 0));
    QVERIFY(audio);
    QCOMPARE(audio->getUrl(), QStringLiteral("https://h/m"));
    QCOMPARE(audio->getBoundHeight(), 42.0);
    QVERIFY(!audio->toJson().contains("thumbnail"));
    // Type 7 gives a video item just as 2 does, while 0 gives audio.
    QVERIFY(qobject_cast<Vpb::ItemDataVideo *>(placeMedium(board, 7)));
}

// A homework board holds 5 cards and 10 clips.
void TestDrawAV::homeworkLimits()
{
    TestBoard board;
    board.view().homework = true;
    for (int i = 0; i < 5; ++i)
        QVERIFY(placeMedium(board, 1));
    QVERIFY(!placeMedium(board, 1));
    QCOMPARE(board.view().videoWarnings, 1);
    // The full set of cards does not hold back clips: the two limits and their warnings are
    // counted apart.
    for (int i = 0; i < 10; ++i)
        QVERIFY(placeMedium(board, 0));
    QCOMPARE(int(board.dataMngr().getHomeWorkAudioNum()), 10);
    QVERIFY(!placeMedium(board, 0));
    QCOMPARE(board.view().audioWarnings, 1);
}

OCUVI_TEST_CLASS(TestDrawAV)
#include "tst_drawav.moc"
