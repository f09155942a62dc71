/*
 * Replays a list of commands as a series of updateDraw batches, leaving out pictures over a limit.
 * The limit and the data are set first, then startHandleData walks the commands once, weighing
 * each and flushing when the batch is heavy enough. With a gate it pauses after each such flush
 * until a turn is granted. A run uses up the picture tables and adds to the running count or area,
 * so these need setting again before another run.
 */
#include "AsyncHandleEdb.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandPackage.h"

namespace VyoPainterBase {

AsyncHandleEdb::AsyncHandleEdb(const QString &boardName)
    : m_boardName(boardName)
{
    // A queued connection finds argument types by their registered names, so the types the signals
    // carry are registered here, the command list under two spellings.
    qRegisterMetaType<EdbCommands>("QVector<std::shared_ptr<VyoPainterBase::CommandBase> >");
    qRegisterMetaType<EdbCommands>("VyoPainterBase::EdbCommands");
    qRegisterMetaType<QMap<VyoXUuid, VyoXUuid>>("QMap<VyoPainterBase::VyoXUuid,VyoPainterBase::VyoXUuid>");
}

// This and setSizeLimit choose between the two ways of counting; the later call wins.
void AsyncHandleEdb::setCountLimit(int maximum, int current, bool skip)
{
    m_countMode = true;
    m_maxCount = maximum;
    m_count = current;
    m_skip = skip;
}

void AsyncHandleEdb::setSizeLimit(double maximum, double current, bool skip)
{
    m_countMode = false;
    m_maxArea = maximum;
    m_area = current;
    m_skip = skip;
}

void AsyncHandleEdb::setData(const EdbCommands &commands, const QMap<VyoXUuid, VyoXUuid> &pending,
                             const QMap<VyoXUuid, QSize> &pictureSizes, const VyoXUuid &packageId)
{
    m_commands = commands;
    m_pending = pending;
    m_pictureSizes = pictureSizes;
    m_packageId = packageId;
}

// A picture without a known size is let in and not counted.
bool AsyncHandleEdb::admitPicture(const VyoXUuid &itemId)
{
    const auto size = m_pictureSizes.find(itemId);
    if (size == m_pictureSizes.end())
        return true;
    if (m_countMode) {
        if (m_count >= m_maxCount)
            return false;
        ++m_count;
    } else {
        // In 64 bits: a 50,000 x 50,000 picture must not wrap into range.
        const double area = double(qint64(size->width()) * qint64(size->height()));
        // The sum must stay below the maximum: with a maximum of 1,000,000 and 640,000 used, a 600
        // x 600 picture reaches exactly 1,000,000 and is refused.
        if (!(m_maxArea > m_area + area))
            return false;
        m_area += area;
    }
    // With its size gone, the same item passes the next time without being counted again.
    m_pictureSizes.erase(size);
    return true;
}

// The division drops the remainder: a text of size 49 weighs 1, one of size 120 weighs 3, and one
// of size 10,000 weighs 201, enough to flush by itself.
int AsyncHandleEdb::weightOf(const CommandBase &command)
{
    const auto *draw = dynamic_cast<const CommandDraw *>(&command);
    return 1 + (draw ? draw->getText().size() / kTextBytesACommand : 0);
}

bool AsyncHandleEdb::awaitTurn()
{
    if (!m_gate)
        return true;
    // Polled, so a stop is seen even when no turn comes any more.
    while (!m_gate->resume.tryAcquire(1, 20)) {
        if (m_gate->stop)
            return false;
    }
    // A stop may be set together with the turn that was just granted, so it is read once more.
    return !m_gate->stop;
}

void AsyncHandleEdb::startHandleData(qint64 startTime, bool hasProgressBar, bool isPackage, bool isTrackEvent,
                                     bool isSelect)
{
    const int total = m_commands.size();
    EdbCommands batch;
    int weight = 0;
    bool exceeded = false;
    std::shared_ptr<CommandPackage> package;
    if (isPackage)
        package = std::dynamic_pointer_cast<CommandPackage>(
            CommandBase::createCommand(m_boardName, CommandTypePackage, m_packageId));
    for (int index = 0; index < total; ++index) {
        if (stopped())
            return;
        const std::shared_ptr<CommandBase> &command = m_commands.at(index);
        if (!command)
            continue;
        const VyoXUuid id = command->getId();
        // When skipping, pictures pass unchecked and their entries stay in the pending table that
        // endDraw hands over.
        if (m_skip) {
            m_pictureSizes.clear();
        } else if (m_pending.contains(id)) {
            // The first command of a picture decides for all of its stages.
            if (exceeded || !admitPicture(m_pending.value(id))) {
                exceeded = true;
                continue;
            }
            m_pending.remove(id);
        }
        if (package) {
            command->setBatchFlag(true);
            package->addCommandId(id);
        }
        batch.append(command);
        weight += weightOf(*command);
        // With plain commands of weight 1 the flush comes at the 201st. Without a progress bar or
        // the batch-always setting, everything goes out in the final batch.
        if ((hasProgressBar || m_batchAlways) && weight > kFlushAbove) {
            emit updateDraw(batch, index, total, hasProgressBar);
            batch.clear();
            weight = 0;
            if (!awaitTurn())
                return;
        }
    }
    if (stopped())
        return;
    // The package goes last, after the commands whose ids it lists.
    if (package)
        batch.append(package);
    // Sent even when the batch is empty, so the receiver gets an index equal to the count. A stop
    // seen at any check ends the run without endDraw.
    emit updateDraw(batch, total, total, hasProgressBar);
    if (stopped())
        return;
    emit endDraw(hasProgressBar, startTime, isSelect, exceeded, isTrackEvent, m_pending);
}

} // namespace VyoPainterBase
