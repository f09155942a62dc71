/*
 * Checks the records that carry board operations, first by themselves and then on a live board.
 * Most tests fill a record through its setters and read it back through its getters, using values
 * that differ so that a swapped argument shows up. A shared factory builds one filled record per
 * operation type; the stage test and the board test both draw on it. The board test passes such
 * records to the controller stage by stage, then draws an ordinary stroke to show that the board
 * still works. Data functions supply the rows for the table-driven tests.
 */
#include "BoardFixture.h"
#include "TestSuite.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataDrawAV.h"
#include "VyoPainterBase/model/operate/OperateDataDrawArc.h"
#include "VyoPainterBase/model/operate/OperateDataInsertImage.h"
#include "VyoPainterBase/model/operate/OperateDataInsertText.h"
#include "VyoPainterBase/model/operate/OperateDataRecoDragScal.h"
#include "VyoPainterBase/model/operate/OperateDataRotate.h"
#include "VyoPainterBase/model/operate/OperateDataShapeRecognizer.h"
#include "VyoPainterBase/model/operate/OperateDataTwoHandleScal.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace VyoPainterBase;

namespace {

using RecordFactory = std::function<std::unique_ptr<OperateDataBase>(const OperateParams &, int option)>;
using ScaleFactory = std::function<std::unique_ptr<OperateDataBase>()>;

// Ids are fixed, so a failure can be repeated. A larger n gives a larger last part, and the
// rotation test relies on that order: 2 gives 5202, which sorts before 5209 from 9.
VyoXUuid recordItem(int n) { return VyoXUuid(1, 0, 0, quint64(5200 + n)); }

// Compared field by field with what a record returns, while a fresh record is expected to return
// LineParam() instead.
const LineParam kArcPen(ItemTypeCircleArc, QColor(10, 20, 30), 6, LineStyleSolid);

// Each record filled as its builder fills it, so a run with an operation
// would change the board.
std::unique_ptr<OperateDataBase> filledRecord(int type, const OperateParams &params, int option)
{
    // The option reaches only the constructors that accept one. Insert text, media and recognised
    // shape take the params alone, so for them the option is dropped and the record picks its own
    // stage. A type without a case yields null, so a new row in either table that calls this needs
    // a case here first.
    switch (type) {
    case OperateTypeRotate: {
        auto record = std::make_unique<OperateDataRotate>(params, option);
        record->addItem(recordItem(1), QPointF(300, 200), 45.0);
        return record;
    }
    case OperateTypeInsertImage: {
        auto record = std::make_unique<OperateDataInsertImage>(params, option);
        // QImage leaves the pixels of a newly sized image uninitialised, so the fill is what gives
        // the picture defined content.
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        record->setImage(image, QByteArray());
        return record;
    }
    case OperateTypeInsertText: {
        auto record = std::make_unique<OperateDataInsertText>(params);
        record->setText(QPointF(640, 360), QStringLiteral("Hello"));
        return record;
    }
    case OperateTypeDrawAV: {
        auto record = std::make_unique<OperateDataDrawAV>(params);
        AVFileInfo media;
        media.url = QStringLiteral("https://media.example/clip.mp3");
        record->setMedia(QPointF(200, 50), recordItem(2), 3, media);
        return record;
    }
    case OperateTypeShapeRecognizer: {
        auto record = std::make_unique<OperateDataShapeRecognizer>(params);
        // The corners run round a rectangle 100 wide and 50 high, starting at (10, 10). The two
        // ids differ because the recognised shape is a separate item from the stroke it came from.
        record->setResult(recordItem(3), recordItem(4), ItemTypeRectangle,
                          {QPointF(10, 10), QPointF(110, 10), QPointF(110, 60), QPointF(10, 60)}, LineParam());
        return record;
    }
    case OperateTypeTwoHandleScal: {
        auto record = std::make_unique<OperateDataTwoHandleScal>(params, option);
        // The record carries a factor but no items.
        record->setScaleItems(2.0, {});
        return record;
    }
    case OperateTypeRecoDragScal: {
        auto record = std::make_unique<OperateDataRecoDragScal>(params, option);
        record->setScaleItems(0.5, {});
        record->setCommit(true);
        return record;
    }
    case OperateTypeDrawArc: {
        auto record = std::make_unique<OperateDataDrawArc>(params, option);
        // The item id, z value and pen go in through one setter and the geometry through another,
        // so the arc test can change the geometry later without touching the pen.
        record->setStart(recordItem(5), 4, kArcPen);
        record->setArcGeometry(QPointF(400, 300), 80.0, 0.0, 90.0);
        return record;
    }
    default:
        return nullptr;
    }
}

// Gives both scale record types one common signature. The lambda returns a unique_ptr to Record,
// which converts to a unique_ptr to the base, so Record must derive from OperateDataBase and
// accept params and an option in its constructor.
template <class Record>
ScaleFactory scaleFactory()
{
    return [] { return std::make_unique<Record>(OperateParams(1), 0); };
}

} // namespace

// Lets QVariant hold the factory, which the data column and QFETCH below depend on. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(ScaleFactory)

// The records of rotations, insertions from a host, media, recognised shapes,
// scale gestures and arcs, and what the board does with them while it has no
// operation for their type.
class TestOperationRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data is run first and fills the table, then
    // the slot without the suffix runs once per row. Renaming one of a pair without the other
    // breaks the link.
    void recordsCarryTheirTypeAndStage_data();
    void recordsCarryTheirTypeAndStage();
    void settersFillEveryField();
    void rotationKeepsTheFirstEntryPerItem();
    void arcStagesChangeOnlyTheirFields();
    void scaleRecordsKeepUsableItems_data();
    void scaleRecordsKeepUsableItems();
    void recordsWithoutAnOperationLeaveTheBoardAlone_data();
    void recordsWithoutAnOperationLeaveTheBoardAlone();
};

void TestOperationRecords::recordsCarryTheirTypeAndStage_data()
{
    // "given" is what the factory receives and "option" is what the record must report afterwards.
    // They differ where the constructor takes no option: insert text is given 0 and must still
    // report 3.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("option");
    // Gesture records take their stage; one-shots always run in one step.
    QTest::newRow("rotate") << int(OperateTypeRotate) << 1 << 1;
    // Unlike the other insertions, this constructor does take the option, so the 0 passed in comes
    // back as 0.
    QTest::newRow("insert image") << int(OperateTypeInsertImage) << 0 << 0;
    QTest::newRow("insert text") << int(OperateTypeInsertText) << 0 << 3;
    QTest::newRow("media") << int(OperateTypeDrawAV) << 0 << 3;
    QTest::newRow("recognised shape") << int(OperateTypeShapeRecognizer) << 0 << 3;
    QTest::newRow("two-finger scale") << int(OperateTypeTwoHandleScal) << 2 << 2;
    QTest::newRow("drag scale") << int(OperateTypeRecoDragScal) << 1 << 1;
    QTest::newRow("arc") << int(OperateTypeDrawArc) << 2 << 2;
}

void TestOperationRecords::recordsCarryTheirTypeAndStage()
{
    QFETCH(int, type);
    QFETCH(int, given);
    QFETCH(int, option);
    // The number 42 only has to come back unchanged from getParams below.
    const std::unique_ptr<OperateDataBase> record = filledRecord(type, OperateParams(42), given);
    QVERIFY(record);
    QCOMPARE(record->getOperateType(), type);
    QCOMPARE(record->getOption(), option);
    QCOMPARE(record->getParams().number(), 42);
    // The records outlive a builder's phases in guarded pointers.
    QPointer<OperateDataBase> guarded(record.get());
    // QPointer accepts only QObject types, so this also holds the record base class to being one.
    // The pointer is still set here because the unique_ptr keeps the record alive.
    QVERIFY(guarded);
}

// Long argument lists: each value must land in its own field, and what a
// setter does not name keeps its starting value.
void TestOperationRecords::settersFillEveryField()
{
    // The starting values are read before the setter runs; otherwise a field that was never
    // initialised could go unnoticed.
    OperateDataDrawAV media(OperateParams(1));
    QCOMPARE(media.getAvInfo().duration, 0);
    QVERIFY(media.getItemId().isNull());
    // Filled by position, so the order of the struct's members matters. The four strings all
    // differ, so two of them exchanged on the way into the record would fail the list comparison
    // below.
    AVFileInfo info{QStringLiteral("f-1"), QStringLiteral("Lesson.mp4"), QStringLiteral("https://media.example/l.mp4"),
                    QStringLiteral("https://media.example/l.jpg"), 93000, 1};
    media.setMedia(QPointF(213, 170), recordItem(6), 12, info);
    QCOMPARE(media.getPos(), QPointF(213, 170));
    QCOMPARE(media.getItemId(), recordItem(6));
    QCOMPARE(media.getZValue(), 12);
    const AVFileInfo stored = media.getAvInfo();
    QCOMPARE(QStringList({stored.fileId, stored.fileName, stored.url, stored.thumb}),
             QStringList({info.fileId, info.fileName, info.url, info.thumb}));
    QCOMPARE(stored.duration, 93000);
    QCOMPARE(stored.type, 1);

    OperateDataShapeRecognizer shape(OperateParams(2));
    QVERIFY(shape.getKeyPoints().isEmpty());
    QVERIFY(shape.getLineParam() == LineParam());
    const QList<QPointF> corners{QPointF(5, 5), QPointF(95, 5), QPointF(50, 80)};
    // The stroke id and the shape id have the same type and sit side by side, so the compiler
    // would accept them swapped. Two different ids, 5207 and 5208, make the test notice.
    shape.setResult(recordItem(7), recordItem(8), ItemTypeTriangle, corners, kArcPen);
    QCOMPARE(shape.getStrokeId(), recordItem(7));
    QCOMPARE(shape.getShapeId(), recordItem(8));
    QCOMPARE(shape.getShapeType(), int(ItemTypeTriangle));
    QCOMPARE(shape.getKeyPoints(), corners);
    QVERIFY(shape.getLineParam() == kArcPen);

    OperateDataInsertText text(OperateParams(3));
    QCOMPARE(text.getPos(), QPointF());
    QVERIFY(text.getText().isEmpty());
    // Text beyond Latin letters must survive unchanged: four Hebrew letters, a space and an emoji.
    // The emoji lies outside the basic plane and takes two UTF-16 units, so the string has a size
    // of 7, not 6.
    const QString words = QStringLiteral("שלום \U0001F600");
    text.setText(QPointF(640, 360), words);
    QCOMPARE(text.getPos(), QPointF(640, 360));
    QCOMPARE(text.getText(), words);

    OperateDataInsertImage image(OperateParams(4), 0);
    QVERIFY(image.getImage().isNull());
    QVERIFY(image.getImageData().isEmpty());
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The bytes are not an encoding of the picture, so the two checks below pass only if pixels
    // and data are stored independently and neither is derived from the other.
    image.setImage(picture, QByteArrayLiteral("rich"));
    QCOMPARE(image.getImage(), picture);
    QCOMPARE(image.getImageData(), QByteArrayLiteral("rich"));
}

void TestOperationRecords::rotationKeepsTheFirstEntryPerItem()
{
    OperateDataRotate record(OperateParams(1), 1);
    QVERIFY(record.getItems().isEmpty());
    record.addItem(recordItem(9), QPointF(50, 60), 30.0);
    record.addItem(recordItem(2), QPointF(70, 80), 350.0);
    // Repeats the id of the first entry with another centre and angle. It must be ignored, not
    // overwrite: the list stays at two entries, and item 9 keeps (50, 60) and 30 degrees.
    record.addItem(recordItem(9), QPointF(1, 1), 90.0);

    const QList<ItemRotateInfo> entries = record.getItems();
    QCOMPARE(entries.size(), 2);
    // Ascending ids, whatever the order they were added in.
    QCOMPARE(entries.at(0).id, recordItem(2));
    QCOMPARE(entries.at(0).centre, QPointF(70, 80));
    QCOMPARE(entries.at(0).angle, 350.0);
    QCOMPARE(entries.at(1).id, recordItem(9));
    QCOMPARE(entries.at(1).centre, QPointF(50, 60));
    QCOMPARE(entries.at(1).angle, 30.0);
}

// Begin, continue and end records of an arc: the continue stage moves only
// the end angle; the end stage may turn the arc into a circle and keeps the
// item, its start angle and its pen.
void TestOperationRecords::arcStagesChangeOnlyTheirFields()
{
    OperateDataDrawArc record(OperateParams(1), 0);
    QCOMPARE(record.getCentre(), QPointF());
    QVERIFY(!record.getToCircle());
    QVERIFY(record.getItemId().isNull());
    QVERIFY(record.getLineParam() == LineParam());

    // The pen, z value and id are set this once. The checks at the end of the test read them again
    // after both later stages.
    record.setStart(recordItem(10), 7, kArcPen);
    record.setArcGeometry(QPointF(400, 300), 80.0, 30.0, 60.0);
    // One record is moved through the stages by changing its option, so whatever a later setter
    // leaves alone is carried over from the stage before.
    record.setOption(1);
    // Only the end angle moves, from 60 to 200; the start angle stays at 30.
    record.setAngle(200.0);
    QCOMPARE(record.getCentre(), QPointF(400, 300));
    QCOMPARE(record.getRadius(), 80.0);
    QCOMPARE(record.getStartAngle(), 30.0);
    QCOMPARE(record.getEndAngle(), 200.0);

    record.setOption(2);
    // With a start of 30, an end of 390 is one full turn of 360. It must be stored as given, since
    // wrapping it to 30 would leave an arc with no sweep. This step also replaces the centre and
    // the radius.
    record.setArcStep(390.0, true, QPointF(410, 305), 82.5);
    QCOMPARE(record.getOption(), 2);
    QCOMPARE(record.getEndAngle(), 390.0);
    QVERIFY(record.getToCircle());
    QCOMPARE(record.getCentre(), QPointF(410, 305));
    QCOMPARE(record.getRadius(), 82.5);
    QCOMPARE(record.getStartAngle(), 30.0);
    QCOMPARE(record.getItemId(), recordItem(10));
    QCOMPARE(record.getZValue(), 7);
    QVERIFY(record.getLineParam() == kArcPen);
}

void TestOperationRecords::scaleRecordsKeepUsableItems_data()
{
    // The column holds a factory because table values are copied through QVariant, and a
    // unique_ptr to a finished record cannot be copied.
    QTest::addColumn<ScaleFactory>("make");
    QTest::newRow("drag scale") << scaleFactory<OperateDataRecoDragScal>();
    QTest::newRow("two-finger scale") << scaleFactory<OperateDataTwoHandleScal>();
}

void TestOperationRecords::scaleRecordsKeepUsableItems()
{
    QFETCH(ScaleFactory, make);
    const std::unique_ptr<OperateDataBase> owner = make();
    // Reaches the fields that both scale records share, so one test body serves both types. The
    // pointer only borrows: owner still deletes the record.
    auto *record = dynamic_cast<ScaleGestureFields *>(owner.get());
    QVERIFY(record);
    // No builder sets every field: the record starts neutral.
    QCOMPARE(record->getScale(), 1.0);
    QVERIFY(!record->getReport());
    QVERIFY(!record->getCommit());
    QCOMPARE(record->getPoint(), QPointF());
    QVERIFY(record->getItems().isEmpty());

    // These items live on the stack and the record refers to them through QPointer, so it never
    // owns them.
    BaseItemData plain(ItemTypeTraceLine, recordItem(11), 1, 2, Qt::black, {});
    BaseItemData locked(ItemTypeTraceLine, recordItem(12), 2, 2, Qt::black, {});
    // A full lock and a size lock must both keep an item out of a scale gesture.
    locked.setElementStatus(BaseItemData::LockAll);
    BaseItemData sizeLocked(ItemTypePixmap, recordItem(13), 3, 0, Qt::black, {});
    sizeLocked.setElementStatus(BaseItemData::LockSize);
    BaseItemData last(ItemTypeText, recordItem(14), 4, 18, Qt::black, {});
    // Created on the heap so that it can be destroyed while the list still refers to it.
    auto *gone = new BaseItemData(ItemTypeTraceLine, recordItem(15), 5, 2, Qt::black, {});
    // The list must be built before the delete: its QPointer then turns null by itself, which
    // stands for an item removed during a gesture. The last two entries repeat items already
    // listed.
    const QList<QPointer<BaseItemData>> items{&last, &locked, gone, &plain, &sizeLocked, &last, &plain};
    delete gone;

    record->setScaleItems(1.75, items);
    record->setPoint(QPointF(320, 240));
    QCOMPARE(record->getScale(), 1.75);
    // Seven entries shrink to two: the null one, the two locked ones and the two repeats drop out.
    // The rest keep the order of first appearance, so id 5214 comes before 5211, unlike the
    // rotation record, which sorts by id.
    QCOMPARE(record->getItems(), (QList<QPointer<BaseItemData>>{&last, &plain}));

    // Replaces the point and the items but leaves the scale at 1.75. The items are filtered here
    // too, so the size-locked one is dropped.
    record->setPointItems(QPointF(12, 34), {&sizeLocked, &plain});
    QCOMPARE(record->getPoint(), QPointF(12, 34));
    QCOMPARE(record->getScale(), 1.75);
    QCOMPARE(record->getItems(), (QList<QPointer<BaseItemData>>{&plain}));

    // A list with nothing usable in it empties the record; the earlier items must not stay behind.
    record->setItems({&locked});
    QVERIFY(record->getItems().isEmpty());
    record->setReport(true);
    record->setCommit(true);
    QVERIFY(record->getReport());
    QVERIFY(record->getCommit());
}

void TestOperationRecords::recordsWithoutAnOperationLeaveTheBoardAlone_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("validId");
    // Only types the controller has no operation for belong here, because the test expects an
    // empty board and no commands. Each type gives two rows, one with a valid operation id and one
    // without.
    const QList<QPair<const char *, int>> types{
        {"recognised shape", OperateTypeShapeRecognizer},
    };
    for (const auto &entry : types) {
        QTest::addRow("%s", entry.first) << entry.second << true;
        QTest::addRow("%s, invalid id", entry.first) << entry.second << false;
    }
}

// Every stage of a filled record reaches the controller; until the board has
// the operation nothing is drawn or sent, and the board goes on working.
void TestOperationRecords::recordsWithoutAnOperationLeaveTheBoardAlone()
{
    QFETCH(int, type);
    QFETCH(bool, validId);
    TestBoard board;
    // Attached before the first record is executed, so a command sent at any stage would be
    // caught.
    SentCommands sent(board);
    const OperateParams params = validId ? board.controller().nextOperateId() : OperateParams(false);
    // After stages 0 to 3, stages 1 and 2 come once more with no new 0 before them, so a continue
    // and an end without a begin must be harmless too.
    for (int stage : {0, 1, 2, 3, 1, 2}) {
        const std::unique_ptr<OperateDataBase> record = filledRecord(type, params, stage);
        // Needed because the factory drops the stage for types whose constructor takes no option;
        // without this line, such a record would repeat its own stage on every pass.
        record->setOption(stage);
        board.controller().executeOperate(*record);
    }
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 0);
    QVERIFY(sent.commands().isEmpty());

    // A fresh number from the controller keeps the stroke apart from the id used by the records
    // above.
    const int stroke = board.controller().nextOperateId().number();
    board.begin(stroke, ItemTypeTraceLine, QPointF(100, 100));
    board.move(stroke, QPointF(200, 150));
    board.end(stroke);
    // Exactly one item: the stroke was accepted, and the earlier records left nothing behind.
    QCOMPARE(board.dataMngr().getBlackBoardItemCount(), 1);
}

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// after the class definition.
OCUVI_TEST_CLASS(TestOperationRecords)
#include "tst_operationrecords.moc"
