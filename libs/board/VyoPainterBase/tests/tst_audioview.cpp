/*
 * Checks the audio item's player bar with a recording player in place of a real one; the board's
 * interface manager creates it when the view asks. Control runs from togglePlay() through the
 * manager to the player, whose list of calls the test reads. Reports run back when the test sets
 * positionMs and then emits the player's signal by hand. That order matters, because a state
 * signal carries no position and the view has to ask the player for it. Painting is checked by
 * drawing the bar and the eraser cursor into images and reading their pixels.
 */
#include "TestSuite.h"
#include "VyoPainterBase/VyoGraphicsViewBase.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoBoardAudioPlayer.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/view/itemView/ItemViewAudio.h"
#include "VyoPainterBase/view/itemView/ItemViewEraser.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QtTest>

namespace Vpb = VyoPainterBase;

namespace {

// A host's player: it keeps what it is asked and reports what the test
// says.
class HostPlayer : public Vpb::VyoBoardAudioPlayer
{
public:
    // The controls only record; none emits a signal, so the view hears of a new state only when
    // the test emits one.
    void stopPlay() override { calls.append(QStringLiteral("stop")); }
    void startPlay() override { calls.append(QStringLiteral("start")); }
    void pausePlay() override { calls.append(QStringLiteral("pause")); }
    void setAudioUrl(const QString &url) override { calls.append(url); }
    qint64 playedPosition() const override { return positionMs; }

    QStringList calls;
    // In milliseconds, while the view counts whole seconds: 12500 here reads as 12 there.
    qint64 positionMs = 0;
};

class PlayerInterfaceMngr : public Vpb::VyoInterfaceMngr
{
public:
    // A QPointer turns null when its player is deleted, so the test can see the player's end
    // without touching freed memory.
    QPointer<HostPlayer> lastPlayer;

protected:
    // Makes a new player at every call and remembers the newest, so an unchanged lastPlayer shows
    // that the view did not ask twice.
    Vpb::VyoBoardAudioPlayer *creatBoardAudioPlayer() override
    {
        lastPlayer = new HostPlayer;
        return lastPlayer;
    }
};

QByteArray squareSvg(const char *colour)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                      "<rect width=\"10\" height=\"10\" fill=\"")
        + colour + "\"/></svg>";
}

} // namespace

// The audio item's player bar (times, the host's player, the level icon)
// and the eraser cursor.
class TestAudioView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a _data slot first and then runs the slot of the same name once for each row.
    void timeText_data();
    void timeText();
    void playsThroughTheHostsPlayer();
    void silentWithoutAPlayer();
    void paintsTheBar();
    void eraserCursor();
};

void TestAudioView::timeText_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("text");
    // Zero has dashes of its own, and fractions are cut, not rounded: 59.9 gives 00:59. Exactly
    // 3600 still counts in minutes; 3601 is shown with hours.
    QTest::newRow("none") << 0.0 << QStringLiteral("--:--");
    QTest::newRow("59 s") << 59.9 << QStringLiteral("00:59");
    QTest::newRow("59:59") << 3599.0 << QStringLiteral("59:59");
    QTest::newRow("an hour") << 3600.0 << QStringLiteral("60:00");
    QTest::newRow("past an hour") << 3601.0 << QStringLiteral("1:00:01");
}

void TestAudioView::timeText()
{
    QFETCH(double, duration);
    QFETCH(QString, text);
    Vpb::ItemViewAudio view(nullptr);
    view.setAudioInfo(QStringLiteral("https://host/a.mp3"), duration);
    QCOMPARE(view.timeText(), text);
}

// Toggling on at the end starts from 0; reports after the end are ignored
// until the player plays or pauses again; the view owns its player.
void TestAudioView::playsThroughTheHostsPlayer()
{
    Vpb::VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    auto *manager = new PlayerInterfaceMngr;
    board.setInterfaceMngr(manager);
    auto view = std::make_unique<Vpb::ItemViewAudio>(nullptr);
    view->setGraphicsView(&board);
    view->setAudioInfo(QStringLiteral("https://host/a.mp3"), 90);

    view->togglePlay();
    QPointer<HostPlayer> player = manager->lastPlayer;
    QVERIFY(player);
    // The address has to reach the player before the start, and comparing the whole list also
    // rules out extra calls.
    QCOMPARE(player->calls, (QStringList{QStringLiteral("https://host/a.mp3"), QStringLiteral("start")}));
    QCOMPARE(view->position(), 0);
    QVERIFY(view->isAnimating());

    player->positionMs = 12500;
    emit player->audioPlayStateChange(Vpb::VyoBoardAudioPlayer::Playing);
    QVERIFY(view->isPlaying());
    QCOMPARE(view->position(), 12);
    // 90000 ms is the full 90 s, so this report marks the end and the 3000 after it must not pull
    // the position back.
    player->positionMs = 90000;
    emit player->audioPlayedDurationChanged(90000);
    QCOMPARE(view->position(), 90);
    player->positionMs = 3000;
    emit player->audioPlayedDurationChanged(3000);
    QCOMPARE(view->position(), 90);
    // The pause lifts the end mark: the same 3000 that was ignored above now moves the position to
    // 3.
    emit player->audioPlayStateChange(Vpb::VyoBoardAudioPlayer::Paused);
    QVERIFY(!view->isPlaying());
    QVERIFY(!view->isAnimating());
    emit player->audioPlayedDurationChanged(3000);
    QCOMPARE(view->position(), 3);

    // Toggled on: the second toggle stops.
    view->togglePlay();
    QCOMPARE(player->calls.last(), QStringLiteral("stop"));
    // A reported stop puts the position at the duration, 90, which is why the next toggle starts
    // over from 0.
    emit player->audioPlayStateChange(Vpb::VyoBoardAudioPlayer::Stopped);
    QCOMPARE(view->position(), 90);
    QVERIFY(!view->isPlaying());
    view->togglePlay();
    QCOMPARE(player->calls.last(), QStringLiteral("start"));
    QCOMPARE(view->position(), 0);
    QCOMPARE(player.data(), manager->lastPlayer.data());
    view.reset();
    QVERIFY(!player);
}

// The board's own services give no player: the bar only flips its state.
void TestAudioView::silentWithoutAPlayer()
{
    Vpb::VyoGraphicsViewBase board(nullptr, 1280.0, 720.0, 1, 0, true, 0);
    QVERIFY(!board.getInterfaceMngr()->getBoardAudioPlayer());
    Vpb::ItemViewAudio view(nullptr);
    view.setGraphicsView(&board);
    view.setAudioInfo(QStringLiteral("https://host/a.mp3"), 30);
    view.togglePlay();
    QVERIFY(!view.isAnimating());
    // With no player to report progress, the position rests at the duration of 30 instead of going
    // to 0.
    QCOMPARE(view.position(), 30);
    view.stopPlaying();
    QVERIFY(!view.isPlaying());
}

// The bar over the item's box, the play button and the white time.
void TestAudioView::paintsTheBar()
{
    Vpb::ItemDataAudio clip(Vpb::ItemTypeAudio, Vpb::VyoXUuid(1, 0, 0, 1), 1, 1, Qt::black, {});
    clip.setMediaInfo({0, 0}, 256, 84, 75, "a.mp3", 0, Vpb::ItemDataAudio::kSourceKindJson, {});
    QImage picture(256, 84, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        QStyleOptionGraphicsItem option;
        option.exposedRect = QRectF(0, 0, 256, 84);
        clip.getGraphicsItem()->paint(&painter, &option, nullptr);
    }
    // The bar's blue inside, the transparent corners outside its rounding.
    QCOMPARE(picture.pixelColor(128, 5), QColor(0x2F, 0x6B, 0xFF));
    QCOMPARE(picture.pixelColor(1, 1), QColor(Qt::black));
    int white = 0;
    // Counts light pixels where the time is drawn. The bar's blue has a lightness of (47 + 255) /
    // 2 = 151, below the limit of 200, so the bar itself adds nothing.
    for (int x = 160; x < 234; ++x) {
        for (int y = 20; y < 60; ++y)
            white += picture.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    }
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
}

void TestAudioView::eraserCursor()
{
    QSvgRenderer idle(squareSvg("#00FF00"));
    QSvgRenderer active(squareSvg("#FF0000"));
    Vpb::ItemViewEraser cursor(nullptr, Vpb::VyoXUuid(1, 0, 0, 9), QSizeF(40, 60), &idle, &active);
    QCOMPARE(cursor.boundingRect(), QRectF(-20, -30, 40, 60));
    QCOMPARE(cursor.zValue(), 999999999999996.0);
    QCOMPARE(cursor.getId(), Vpb::VyoXUuid(1, 0, 0, 9));
    auto centre = [&cursor]() {
        QImage picture(40, 60, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // The cursor draws around its own origin, so the origin is moved to the middle of the 40 x
        // 60 image.
        painter.translate(20, 30);
        cursor.paint(&painter, nullptr, nullptr);
        painter.end();
        return picture.pixelColor(20, 30);
    };
    QCOMPARE(centre(), QColor(Qt::green));
    // States 1 and 2 both show the second renderer; the first one belongs to the state the cursor
    // starts in.
    for (int state : {1, 2}) {
        cursor.setEraseState(state);
        QCOMPARE(centre(), QColor(Qt::red));
    }
    cursor.setEraserSize(QSizeF(10, 20));
    QCOMPARE(cursor.boundingRect(), QRectF(-5, -10, 10, 20));
}

OCUVI_TEST_CLASS(TestAudioView)

#include "tst_audioview.moc"
