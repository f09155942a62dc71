// The transfer cards: the ring's arc for a progress, the widget card's delete
// area by kind and state, its delete rule, the item card's look and delete
// button by state, its progress bar, a drag that is no click, the tag's flag
// by kind and its middle elision.
#include "studiodesk/CircularProgressWidget.h"
#include "studiodesk/channelmanager/CustomTextItem.h"
#include "CustomTextItemTestAccess.h"
#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"
#include "studiodesk/channelmanager/TransitionTagWidget.h"
#include "studiodesk/channelmanager/customslideritem/CustomSliderItem.h"

#include "MessageCapture.h"
#include "TestSuite.h"
#include "TransitionNodeTestAccess.h"
#include "TransitionNodeWidgetTestAccess.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Press and release on the item at two points of its own.
void clickItemInCardTest(TransitionNodeItem *item, QPointF press, QPointF release)
{
    // The event is made by hand and goes through the scene straight to the item, so no view,
    // window or real pointer is needed. Only the button and the position in item coordinates are
    // filled in.
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    down.setButton(Qt::LeftButton);
    down.setPos(press);
    // The item must already be in a scene: scene() is null for a loose item, so callers add it
    // first.
    item->scene()->sendEvent(item, &down);
    QGraphicsSceneMouseEvent up(QEvent::GraphicsSceneMouseRelease);
    up.setButton(Qt::LeftButton);
    // Equal press and release points make a click. A caller gets a drag by moving the release
    // away, as no move event is sent in between.
    up.setPos(release);
    item->scene()->sendEvent(item, &up);
}

// Both counts go into one text, so a data row states the whole expectation in one column and a
// failed comparison shows both numbers.
QString cardEventsOf(QSignalSpy &aborts, QSignalSpy &removals)
{
    return QStringLiteral("%1 abort, %2 remove").arg(aborts.count()).arg(removals.count());
}

} // namespace

// Qt Test calls the private slots as tests, and runs a test once per row of the slot with the same
// name plus _data. The class has no fields and each test builds its own card, item or tag, so the
// tests do not depend on their order.
class TestTransferCards : public QObject
{
    Q_OBJECT

private slots:
    void progressDrawsTheArc_data();
    void progressDrawsTheArc();
    void widgetDeleteAreaByKindAndState_data();
    void widgetDeleteAreaByKindAndState();
    void widgetDeleteByState_data();
    void widgetDeleteByState();
    void widgetAnnouncesItsDestruction();
    void itemLookByState_data();
    void itemLookByState();
    void itemDeleteByState_data();
    void itemDeleteByState();
    void itemProgressBar();
    void tagFlagByKind_data();
    void tagFlagByKind();
    void tagElidesInTheMiddle();
};

void TestTransferCards::progressDrawsTheArc_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("span");
    // The span is progress * 360 / 100 in whole degrees, cut and not rounded, with a minus for
    // clockwise: 1 gives 3.6 and so -3, 99 gives 356.4 and so -356.
    QTest::newRow("1") << 1 << -3;
    QTest::newRow("50") << 50 << -180;
    QTest::newRow("99") << 99 << -356;
    QTest::newRow("100") << 100 << -360;
}

// The arc grows clockwise from the top; the full ring covers the track.
void TestTransferCards::progressDrawsTheArc()
{
    QFETCH(int, progress);
    QFETCH(int, span);
    TransitionNodeWidget card("key", 4, "/a.pdf", "a", "pdf");
    card.slotSynProgress(progress);
    QCOMPARE(card.findChild<CircularProgressWidget *>(QStringLiteral("transitionRing"))->value(), span);
    const QImage ring = card.findChild<CircularProgressWidget *>(QStringLiteral("transitionRing"))->grab().toImage();
    const QColor arc(0x4B, 0x66, 0xEB);
    // Tolerant match, since smoothed edges mix the arc colour with what lies under it: red may run
    // from 36 to 114 and blue from 196 up, while green must stay below 150.
    const auto isArc = [&ring, &arc](int x, int y) {
        const QColor c = ring.pixelColor(x, y);
        return qAbs(c.red() - arc.red()) < 40 && qAbs(c.blue() - arc.blue()) < 40 && c.green() < 150;
    };
    QVERIFY(isArc(12, 1));                       // twelve o'clock
    // Clockwise from the top, three o'clock is reached at 25 and nine o'clock at 75. The rows hold
    // nothing between 1 and 50, so testing for 50 here parts the same rows as 25 would.
    QCOMPARE(isArc(22, 12), progress >= 50);     // three o'clock
    QCOMPARE(isArc(2, 12), progress >= 75);      // nine o'clock
}

void TestTransferCards::widgetDeleteAreaByKindAndState_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("deleteShown");
    QTest::addColumn<bool>("failedPage");
    // The first two rows share state 3 and differ in kind alone, which shows that the delete area
    // hangs on both values. The other rows keep kind 11 and change the state.
    QTest::newRow("local PDF, converting") << 4 << 3 << true << false;
    QTest::newRow("cloud PDF, converting") << 11 << 3 << false << false;
    QTest::newRow("cloud PDF, uploading") << 11 << 1 << true << false;
    QTest::newRow("cloud PDF, registering") << 11 << 2 << true << false;
    QTest::newRow("cloud PDF, finished") << 11 << 9 << false << false;
    QTest::newRow("cloud PDF, failed") << 11 << 10 << true << true;
}

void TestTransferCards::widgetDeleteAreaByKindAndState()
{
    QFETCH(int, fileType);
    QFETCH(int, state);
    QFETCH(bool, deleteShown);
    QFETCH(bool, failedPage);
    TransitionNodeWidget card("key", fileType, "/a.pdf", "a", "pdf");
    QCOMPARE(card.size(), QSize(168, 125));
    card.slotSynStateUI(state);
    auto *tag = card.findChild<TransitionTagWidget *>(QStringLiteral("transitionTag"));
    // The card is not shown here, so isVisible() would be false for the delete area in every row.
    // isHidden() tells whether the widget itself was hidden, whatever its parent does.
    QCOMPARE(!tag->findChild<QWidget *>(QStringLiteral("transitionTagDelete"))->isHidden(), deleteShown);
    QCOMPARE(TransitionNodeWidgetTestAccess::isFailedPageShown(card), failedPage);
}

void TestTransferCards::widgetDeleteByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("events");
    // The literals end up as QString: Qt Test turns a C string in a row into one, which is what
    // the events column needs.
    QTest::newRow("uploading") << 1 << "1 abort, 1 remove";
    QTest::newRow("rendering") << 8 << "1 abort, 1 remove";
    QTest::newRow("failed") << 10 << "0 abort, 1 remove";
}

// The tag's delete button; the owner's requestDelete always aborts first.
void TestTransferCards::widgetDeleteByState()
{
    QFETCH(int, state);
    QFETCH(QString, events);
    TransitionNodeWidget card("key", 4, "/a.pdf", "a", "pdf");
    card.slotSynStateUI(state);
    // The spies are attached after the state is set, so they count what the click causes and not
    // what the state change may emit.
    QSignalSpy aborts(&card, &TransitionNodeWidget::signalNodeAbort);
    QSignalSpy removals(&card, &TransitionNodeWidget::signalRemoveTransitionNode);
    card.findChild<TransitionTagWidget *>(QStringLiteral("transitionTag"))->findChild<QPushButton *>()->click();
    QCOMPARE(cardEventsOf(aborts, removals), events);
    card.requestDelete();
    // requestDelete adds one abort to what the click gave: uploading goes from 1 to 2, failed from
    // 0 to 1. The first character of events is the click's abort count.
    QCOMPARE(aborts.count(), events.startsWith('1') ? 2 : 1);
}

void TestTransferCards::widgetAnnouncesItsDestruction()
{
    // On the heap, so the test picks the moment of destruction and can read the counter
    // afterwards. The receiver is the test object, which outlives the card.
    auto *card = new TransitionNodeWidget("key", 4, "/a.pdf", "a", "pdf");
    int announced = 0;
    connect(card, &TransitionNodeWidget::signalNodeDestructed, this, [&announced] { ++announced; });
    delete card;
    QCOMPARE(announced, 1);
}

void TestTransferCards::itemLookByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<bool>("deleteButton");
    QTest::addColumn<bool>("inTransfer");
    // In-transfer and the delete button are separate matters: state 0 is in transfer without a
    // button, state 10 has a button and is no longer in transfer.
    QTest::newRow("0") << 0 << true << false << true;
    QTest::newRow("1") << 1 << true << true << true;
    QTest::newRow("2") << 2 << true << true << true;
    QTest::newRow("5") << 5 << true << false << true;
    QTest::newRow("8") << 8 << true << false << true;
    QTest::newRow("9") << 9 << true << false << false;
    QTest::newRow("10") << 10 << false << true << false;
}

void TestTransferCards::itemLookByState()
{
    QFETCH(int, state);
    QFETCH(bool, barShown);
    QFETCH(bool, deleteButton);
    QFETCH(bool, inTransfer);
    QGraphicsScene scene;
    // addItem hands the item to the scene, which deletes it at the end of the test; the test must
    // not delete it too.
    auto *item = new TransitionNodeItem("key");
    scene.addItem(item);
    item->setFileInfo(11, "/cloud", "report", "pdf");
    QCOMPARE(CustomTextItemTestAccess::fullText(*TransitionNodeTestAccess::caption(*item)), QString("report.pdf"));
    item->slotSynStateUI(state);
    // A graphics item counts as visible without any view showing its scene, so isVisible() can be
    // used here, unlike in the widget tests.
    QCOMPARE(TransitionNodeTestAccess::progressBar(*item)->isVisible(), barShown);
    // A state without a delete button is expected to report an empty rectangle, not the button's
    // usual place.
    QCOMPARE(TransitionNodeTestAccess::deleteButtonRect(*item), deleteButton ? QRectF(147, 12, 34, 26) : QRectF());
    QCOMPARE(item->isInTransfer(), inTransfer);
    // Pending follows in-transfer for the item's own key. The key is compared with regard to case,
    // hence the check with "KEY" below.
    QCOMPARE(item->isPendingFor("key"), inTransfer);
    QVERIFY(!item->isPendingFor("KEY"));
    QImage picture(196, 136, QImage::Format_ARGB32);
    // Starts transparent, so a white pixel at (20, 20) can only come from the painted card and not
    // from the picture's background.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(0, 0, 196, 136), item->boundingRect());
    painter.end();
    QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::white));   // the card
}

void TestTransferCards::itemDeleteByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("releaseOffset");
    QTest::addColumn<QString>("events");
    QTest::newRow("uploading") << 1 << 0 << "1 abort, 1 remove";
    QTest::newRow("registering") << 2 << 0 << "1 abort, 1 remove";
    QTest::newRow("failed") << 10 << 0 << "0 abort, 1 remove";
    QTest::newRow("converting, no button") << 3 << 0 << "0 abort, 0 remove";
    // The release is exactly one drag distance away, the smallest movement that must already count
    // as a drag.
    QTest::newRow("uploading, dragged") << 1 << QApplication::startDragDistance() << "0 abort, 0 remove";
}

void TestTransferCards::itemDeleteByState()
{
    QFETCH(int, state);
    QFETCH(int, releaseOffset);
    QFETCH(QString, events);
    QGraphicsScene scene;
    auto *item = new TransitionNodeItem("key");
    scene.addItem(item);
    item->slotSynStateUI(state);
    QSignalSpy aborts(item, &TransitionNodeItem::signalNodeAbort);
    QSignalSpy removals(item, &TransitionNodeItem::signalRemoveTransitionNode);
    // Inside the delete button's rectangle, which spans x 147 to 181 and y 12 to 38. With a drag
    // distance of 10 the release at x 170 is still on the button, so leaving the button is not
    // what stops the click.
    const QPointF button(160, 20);
    clickItemInCardTest(item, button, button + QPointF(releaseOffset, 0));
    QCOMPARE(cardEventsOf(aborts, removals), events);
}

void TestTransferCards::itemProgressBar()
{
    QGraphicsScene scene;
    auto *item = new TransitionNodeItem("key");
    scene.addItem(item);
    // A new item shows 30 before any progress has been reported; the first slotSynProgress call
    // replaces it.
    QCOMPARE(TransitionNodeTestAccess::progressBar(*item)->value(), 30);
    QCOMPARE(TransitionNodeTestAccess::progressBar(*item)->pos(), QPointF(26, 93));
    item->slotSynProgress(64);
    QCOMPARE(TransitionNodeTestAccess::progressBar(*item)->value(), 64);
}

void TestTransferCards::tagFlagByKind_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("flag");
    // Kinds 1 to 7 and 8 to 14 run in parallel, n and n + 7 sharing a flag, such as 4 and 11 for
    // pdf. Kind 15 is a further image, while 0 and 16 stand for values without a flag.
    const QList<QPair<int, QString>> table = {
        {1, "ppt"},    {8, "ppt"},    {2, "word"},  {9, "word"},   {3, "epub"},  {10, "epub"},
        {4, "pdf"},    {11, "pdf"},   {5, "image"}, {12, "image"}, {15, "image"}, {6, "audio"},
        {13, "audio"}, {7, "video"},  {14, "video"}, {16, ""},     {0, ""},
    };
    for (const auto &row : table)
        QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
}

void TestTransferCards::tagFlagByKind()
{
    QFETCH(int, fileType);
    QFETCH(QString, flag);
    // Must exist before the tag, since the message is expected from building the tag or asking for
    // its style. The last check works both ways: known kinds must not log it.
    MessageCapture log;
    TransitionTagWidget tag(fileType, "name", "ext");
    const QString style =
        flag.isEmpty() ? QStringLiteral("QLabel{ background:transparent;}")
                       : QStringLiteral("QLabel{ background:transparent; image:url(:/res/resources/newui/channel/%1_flag.svg);}")
                             .arg(flag);
    QCOMPARE(tag.getIconStyle(), style);
    QCOMPARE(log.count("file type unexpected!") > 0, flag.isEmpty());
}

void TestTransferCards::tagElidesInTheMiddle()
{
    // Two different letters show which parts survive: with the middle cut, the text still starts
    // with a and ends with z and the extension.
    const QString name = QString(60, 'a') + QString(60, 'z');
    TransitionTagWidget tag(4, name, "pdf");
    tag.show();
    // The name label is picked by position, as the second QLabel found under the tag. Adding or
    // reordering labels in the tag moves this index.
    QLabel *nameLabel = tag.findChildren<QLabel *>().at(1);
    // Polled, because the label gets its final width from the layout only after the tag is shown.
    // 0x2026 is the single ellipsis character, not three dots.
    QTRY_VERIFY(tag.shownName().contains(QChar(0x2026)));
    QVERIFY(tag.shownName().startsWith('a'));
    QVERIFY(tag.shownName().endsWith("z.pdf"));
    const int before = tag.shownName().size();
    // Resizing a shown widget delivers the resize event at once, so the shorter text is expected
    // on the next line without waiting.
    nameLabel->resize(nameLabel->width() / 2, nameLabel->height());
    QVERIFY2(tag.shownName().size() < before, qPrintable(tag.shownName()));
    QVERIFY2(tag.shownName().endsWith("pdf") && tag.shownName().contains(QChar(0x2026)), qPrintable(tag.shownName()));
}

OCUVI_TEST_CLASS(TestTransferCards)
#include "tst_transfercards.moc"
