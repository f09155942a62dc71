/*
 * Gives board tests a view, a controller and data without a real host. TestBoard drives strokes
 * through the controller as operate records, while the recording classes note what the board asks
 * of its host. SentCommands and HeldWaits attach to a TestBoard and must be made before the action
 * they are to observe. Free helpers paint a single item and sample an outline for comparison.
 */
#include "BoardFixture.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/model/operate/OperateDataDraw.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

// No using-directive: in a batch of the unity build it would reach the test
// files after this one.
namespace Vpb = VyoPainterBase;

HostBoardView::HostBoardView(bool distancePressure)
    : Vpb::VyoGraphicsViewBase(nullptr, 1280.0, 720.0, 1, 0, true, 0)
    , m_distancePressure(distancePressure)
{
}

// Only notes the id, so a test can check which tips were asked for and in what order; repeats are
// kept.
void HostBoardView::showNickName(const Vpb::VyoXUuid &id, const QPoint &point)
{
    Q_UNUSED(point)
    tips.append(id);
}

double HostBoardView::getCurrentTargetPageIndex() const
{
    // Counts the reads even though the method is const, so a test can tell whether the board asked
    // for the page at all.
    ++targetPageReads;
    return targetPage;
}

// Nothing is fetched: the request is noted and the base class is not called.
void RecordingWebProxy::downloadPixFromCos(const QString &id, const QString &url, bool complete)
{
    Q_UNUSED(complete)
    downloads.append({id, url});
}

void RecordingWebProxy::asyncUploadPix2Cos(const QString &id, const QPixmap &pixmap)
{
    // The id is noted before the hold is checked, so a held upload shows in the list although the
    // base class never gets it.
    uploads.append(id);
    if (!holdUploads)
        VyoPainterBase::VyoWebProxy::asyncUploadPix2Cos(id, pixmap);
}

void RecordingMix::trackEvent(Vpb::VyoEventTrackType type, QMap<QString, QVariant> data)
{
    events.append({int(type), data});
}

TestBoard::TestBoard(bool distancePressure, const QString &name)
    : m_view(distancePressure)
    , m_manager(new RecordingInterfaceMngr)
{
    m_view.initName(name, BoardTypeDefault, false);
    m_view.setInterfaceMngr(m_manager);
}

Vpb::VyoController &TestBoard::controller()
{
    return *m_view.getBoardScene()->getController();
}

Vpb::VyoDataMngr &TestBoard::dataMngr()
{
    return *m_view.getBoardScene()->getDataMngr();
}

Vpb::VyoXTabletPoint TestBoard::sample(const QPointF &point, int timestamp, double pressure)
{
    Vpb::VyoXTabletPoint made(point, timestamp, QPointF());
    made.setPressure(pressure);
    return made;
}

// begin, move and end send records with the stages 0, 1 and 2. The caller must pass the same
// number to the three for them to mean one stroke. Only begin names the item, and it takes a new
// top z value each time.
void TestBoard::begin(int number, int itemType, const QPointF &point, int modifiers, int timestamp,
                      const Vpb::VyoXUuid &itemId, const QVector<qreal> &dashes)
{
    Vpb::OperateDataDraw record(&m_view, Vpb::OperateParams(number), 0);
    record.setSample(sample(point, timestamp));
    record.setKeyboardModifiers(modifiers);
    record.setItem(itemType, itemId, controller().nextTopZValue(), 3, Qt::blue, dashes);
    controller().executeOperate(record);
}

void TestBoard::move(int number, const QPointF &point, int modifiers, int timestamp, double pressure)
{
    Vpb::OperateDataDraw record(&m_view, Vpb::OperateParams(number), 1);
    record.setSample(sample(point, timestamp, pressure));
    record.setKeyboardModifiers(modifiers);
    controller().executeOperate(record);
}

// A null released sends the end without a final sample; a pointer is used because any point, (0,
// 0) included, is a valid release.
void TestBoard::end(int number, const QPointF *released, int modifiers)
{
    Vpb::OperateDataDraw record(&m_view, Vpb::OperateParams(number), 2);
    if (released)
        record.setFinalSample(sample(*released));
    record.setKeyboardModifiers(modifiers);
    controller().executeOperate(record);
}

// Null means either that no command with this id is held or that the one held is not a draw
// command.
std::shared_ptr<Vpb::CommandDraw> TestBoard::heldDraw(const Vpb::VyoXUuid &commandId)
{
    const QList<std::shared_ptr<Vpb::CommandBase>> held = controller().findCommandsByIds({commandId});
    return held.isEmpty() ? nullptr : std::dynamic_pointer_cast<Vpb::CommandDraw>(held.first());
}

// Draws a picture into PNG bytes in memory and sends it as a local begin command, so the item
// comes to exist the way the board makes it.
Vpb::BaseItemData *TestBoard::embeddedPicture(const QPointF &at, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Vpb::VyoController &board = controller();
    const Vpb::VyoXUuid itemId = board.createItemId();
    // The static cast relies on createCommand giving a CommandDraw for CommandTypeDraw.
    auto begin = std::static_pointer_cast<Vpb::CommandDraw>(
        Vpb::CommandBase::createCommand(m_view.getName(), Vpb::CommandTypeDraw, board.createCommandId()));
    begin->initPixmapBegin(sample(at), itemId, board.nextTopZValue(), size.width(), size.height(), 0, png,
                           QByteArray());
    board.handleLocalCommand(begin);
    return item(itemId);
}

// The caller gets a plain pointer that does not keep the item alive, so look it up again after
// anything that may delete it.
Vpb::BaseItemData *TestBoard::item(const Vpb::VyoXUuid &itemId)
{
    return controller().getItemData(itemId).data();
}

// Returns the first group in the order getItemsInRect gives, within -10000 to 10000 on both axes;
// with several groups the choice rests on that order. The cast also skips pointers whose item is
// gone.
Vpb::ItemDataShapeGroup *TestBoard::shapeGroup()
{
    for (const QPointer<Vpb::BaseItemData> &item :
         dataMngr().getItemsInRect(QRectF(-10000, -10000, 20000, 20000), false, false)) {
        if (auto *group = qobject_cast<Vpb::ItemDataShapeGroup *>(item.data()))
            return group;
    }
    return nullptr;
}

// Calls paint() directly, with no scene or view transform, so item coordinates are image pixels
// and anything at negative ones is cut off.
QImage paintedItem(QGraphicsItem &item, const QSize &size, const QColor &background)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return image;
}

SentCommands::SentCommands(TestBoard &board)
    : m_spy(&board.view(), &Vpb::VyoPainter::sendIpcData)
{
}

// Decodes every send since construction anew on each call, from the signal's second argument. The
// size 1280 x 720 is the one HostBoardView is built with.
QList<std::shared_ptr<Vpb::CommandBase>> SentCommands::commands() const
{
    QList<std::shared_ptr<Vpb::CommandBase>> decoded;
    for (const QList<QVariant> &call : m_spy)
        decoded.append(
            Vpb::CommandBase::decodeCommand(QStringLiteral("board"), call.at(1).toByteArray(), 1280, 720));
    return decoded;
}

bool TestBoard::readInline(QByteArray bytes, bool progress)
{
    const bool read = m_view.read(bytes, progress, false, false);
    // Lets queued work from the read run before the test looks at the board; the result was taken
    // before that.
    QCoreApplication::processEvents();
    return read;
}

HeldWaits::HeldWaits(TestBoard &board)
{
    // Replaces the clock's wait, so no time passes and callbacks run only through runLast. The
    // lambda captures this, so the object must exist whenever the clock calls it.
    board.controller().clock().setWait([this](int ms, QObject *context, std::function<void()> done) {
        m_waits.append({ms, context, std::move(done)});
    });
}

bool HeldWaits::runLast()
{
    // A last wait with a null context is not run and stays in the list.
    if (m_waits.isEmpty() || !m_waits.last().context)
        return false;
    // Taken off the list before it runs, since done() may start a new wait that appends to the
    // same list.
    const Wait wait = m_waits.takeLast();
    wait.done();
    return true;
}

// Needs at least one corner and a step above 0.
QList<QPointF> drawnOutline(const QList<QPointF> &corners, bool closed, double step)
{
    QList<QPointF> path = corners;
    if (closed)
        path.append(corners.first());
    QList<QPointF> samples{path.first()};
    for (int i = 1; i < path.size(); ++i) {
        const QLineF side(path.at(i - 1), path.at(i));
        // Rounded down, so samples can lie wider apart than step: a side of 10 with step 3 gets 3
        // parts of 3.33. At least one part ensures that a side shorter than step still yields its
        // end corner.
        const int steps = qMax(1, int(side.length() / step));
        // Starts at 1 because the side's first corner is already in the list as the end of the one
        // before.
        for (int k = 1; k <= steps; ++k)
            samples.append(side.pointAt(double(k) / steps));
    }
    return samples;
}
