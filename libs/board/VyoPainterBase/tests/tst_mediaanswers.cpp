#include "BoardFixture.h"
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardMediaAnswers.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

#include <QJsonArray>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

Vpb::ItemDataMedia *placeMedia(TestBoard &board, int type, const QPointF &at, double width, const QString &fileId)
{
    Vpb::VyoController &controller = board.controller();
    const Vpb::VyoXUuid itemId = controller.createItemId();
    auto begin = std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(board.view().getName(), Vpb::CommandTypeDraw, controller.createCommandId()));
    const QByteArray extra = QStringLiteral(R"({"homework":{"fileID":"%1"}})").arg(fileId).toUtf8();
    begin->initFull(type, at, itemId, controller.nextTopZValue(), width, 90, 10, "m", 0,
                    Vpb::ItemDataMedia::kSourceKindJson, extra);
    controller.handleLocalCommand(begin);
    return qobject_cast<Vpb::ItemDataMedia *>(board.item(itemId));
}

} // namespace

class TestMediaAnswers : public QObject
{
    Q_OBJECT

private slots:
    void emptyBoard();
    void percentTexts_data();
    void percentTexts();
    void mediaListsInPercent();
    void fileDetailsReachEveryItemOfTheFile();
};

void TestMediaAnswers::emptyBoard()
{
    TestBoard board;
    Vpb::VyoDataMngr &store = board.dataMngr();
    QVERIFY(store.getHomeWorkAudioData().isEmpty());
    QVERIFY(store.getHomeWorkVideoData().isEmpty());
    QVERIFY(!store.getHomeworkAudioPlayStatus());
    store.pauseHomeWorkPlayAudio();
    store.setAnswerHomeworkFileInfo({}, true);
}

void TestMediaAnswers::percentTexts_data()
{
    QTest::addColumn<double>("part");
    QTest::addColumn<QString>("text");
    QTest::newRow("left edge") << 0.0 << "0%";
    QTest::newRow("half") << 640.0 << "50%";
    QTest::newRow("a third") << 1280 * 0.3333 << "33%";
    QTest::newRow("just under half") << 639.9 << "49%";
    QTest::newRow("left of the scene") << -64.0 << "-5%";
}

void TestMediaAnswers::percentTexts()
{
    QFETCH(double, part);
    QFETCH(QString, text);
    QCOMPARE(Vpb::BoardMediaAnswers::percentText(part, 1280), text);
    QCOMPARE(Vpb::BoardMediaAnswers::percentText(part, 0), QStringLiteral("0%"));
}

void TestMediaAnswers::mediaListsInPercent()
{
    TestBoard board;
    const QRectF scene = board.controller().getScene()->sceneRect();
    QVERIFY(scene.width() > 0);
    QVERIFY(placeMedia(board, Vpb::ItemTypeAudio, {scene.left(), 100}, scene.width() / 2, "a1"));
    QVERIFY(placeMedia(board, Vpb::ItemTypeVideo, {scene.left() + scene.width() / 4, 200}, 160, "v1"));
    const QJsonArray audio = board.dataMngr().getHomeWorkAudioData();
    QCOMPARE(audio.size(), 1);
    const QJsonObject clip = audio.first().toObject();
    QCOMPARE(clip.value("fileId").toString(), QStringLiteral("a1"));
    QCOMPARE(clip.value("type").toString(), QStringLiteral("audio"));
    QCOMPARE(clip.value("width").toString(), QStringLiteral("50%"));
    const QJsonArray video = board.dataMngr().getHomeWorkVideoData();
    QCOMPARE(video.size(), 1);
    QCOMPARE(video.first().toObject().value("type").toString(), QStringLiteral("video"));
}

// Two clips and two cards of one file all learn its details.
void TestMediaAnswers::fileDetailsReachEveryItemOfTheFile()
{
    TestBoard board;
    QList<Vpb::ItemDataMedia *> clips;
    QList<Vpb::ItemDataMedia *> cards;
    for (int i = 0; i < 2; ++i) {
        clips.append(placeMedia(board, Vpb::ItemTypeAudio, {100.0 + i * 300, 100}, 256, "same"));
        cards.append(placeMedia(board, Vpb::ItemTypeVideo, {100.0 + i * 300, 300}, 160, "same"));
    }
    Vpb::ItemDataMedia *other = placeMedia(board, Vpb::ItemTypeAudio, {100, 500}, 256, "other");
    Vpb::VyoDataMngr &store = board.dataMngr();
    store.setAnswerHomeworkFileInfo({{"fileId", "same"}, {"fileName", "a.mp3"}, {"url", "https://h/a.mp3"},
                                     {"duration", 1999}, {"type", 0}},
                                    false);
    store.setAnswerHomeworkFileInfo({{"fileId", "same"}, {"fileName", "v.mp4"}, {"url", "https://h/v.mp4"},
                                     {"type", 2}},
                                    false);
    for (Vpb::ItemDataMedia *clip : qAsConst(clips)) {
        QCOMPARE(clip->getUrl(), QStringLiteral("https://h/a.mp3"));
        QCOMPARE(clip->getDuration(), 1);
    }
    for (Vpb::ItemDataMedia *card : qAsConst(cards)) {
        QCOMPARE(card->getUrl(), QStringLiteral("https://h/v.mp4"));
        QCOMPARE(card->getDuration(), 0);
        QCOMPARE(card->getFileName(), QByteArray("v.mp4"));
    }
    QVERIFY(other->getUrl().isEmpty());
}

OCUVI_TEST_CLASS(TestMediaAnswers)
#include "tst_mediaanswers.moc"
