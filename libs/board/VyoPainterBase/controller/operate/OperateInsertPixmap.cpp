/*
 * Draws one picture item through begin, content and end commands that share a command id and an
 * item id. A stamp needs just the begin stage, a picture with a path sends begin and content at
 * once, and a picture without a path sends begin, then waits for its upload before the content.
 * However the wait ends, m_waiting lets one outcome through and m_finishing lets one end record be
 * posted. That record comes back through the controller to endOperate, which sends the closing
 * command.
 */
#include "OperateInsertPixmap.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardClock.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QDateTime>
#include <QTimer>

namespace VyoPainterBase {

namespace {

VyoXTabletPoint firstPoint(const QPointF &pos)
{
    return VyoXTabletPoint(pos, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
}

} // namespace

// The counts are those before the new stamp is added. For codes 200 to 202 a count of 99 passes
// and 100 is refused; code 210 compares with a plain greater-than, so 20 still passes and 21 is
// refused. Other codes have no limit.
bool OperateInsertPixmap::stampRefused(quint8 code, quint64 right, quint64 wrong, quint64 halfRight, quint64 good)
{
    switch (code) {
    case 200:
        return right >= 100;
    case 201:
        return wrong >= 100;
    case 202:
        return halfRight >= 100;
    case 210:
        return good > 20;
    default:
        return false;
    }
}

OperateInsertPixmap::OperateInsertPixmap(const OperateParams &params, int option, BoardControl *controller)
    : BaseOperate(OperateTypeInsertPixmap, params, option, controller)
{
}

std::shared_ptr<CommandDraw> OperateInsertPixmap::makeDraw()
{
    return std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, getCommandId()));
}

void OperateInsertPixmap::startOperate(OperateDataBase &record)
{
    BaseOperate::startOperate(record);
    auto *insert = qobject_cast<OperateDataInsertPixmap *>(&record);
    const QPointer<BoardControl> board = controller();
    if (!insert || insert->getOperateType() != OperateTypeInsertPixmap || !board)
        return;
    board->setContextChanged(true);
    m_itemId = insert->getItemId();
    BoardViewFace *view = board->getViewFace();
    const QPointer<VyoDataMngr> store = board->getDataMngr();
    if (!view || !store)
        return;
    // Checked before a command is sent, so a refused stamp leaves nothing on the board but the
    // warning.
    if (stampRefused(insert->getStampCode(), store->getHomeWorkRightImageNum(), store->getHomeWorkErrorImageNum(),
                     store->getHomeWorkHarfRightImageNum(), store->getHomeWorkGoogImageNum())) {
        view->warnLimit(BoardViewFace::LimitWarning::Grade);
        return;
    }
    // A stamp is drawn from its code and carries no bytes, so there is no content stage and the
    // end can be posted straight away.
    if (insert->getSourceKind() == ItemDataPixmap::PixmapKindStamp) {
        auto begin = makeDraw();
        begin->initPixmap(firstPoint(insert->getPos()), m_itemId, insert->getZValue(), insert->getStampCode(),
                          QSize(int(insert->getWidth()), int(insert->getHeight())));
        sendCommand(begin);
        onFinishOperate();
        return;
    }
    startPicture(*insert);
}

// Relies on startOperate having checked the board and set m_itemId; neither is tested again here.
void OperateInsertPixmap::startPicture(const OperateDataInsertPixmap &record)
{
    const QPointer<BoardControl> board = controller();
    UtilsPixmapMngr *pictures = board->getPixmapMngr();
    if (!pictures)
        return;
    m_image = pictures->getPixmapHelper(m_itemId);
    if (!record.getImageData().isNull())
        pictures->setOriginData(m_image, record.getImageData());
    if (!record.getPixmap().isNull())
        pictures->setPixmap(m_image, record.getPixmap());
    // Covers the holder dying during the wait. Once the upload's answer has cleared m_waiting this
    // does nothing; before that it sets m_imageGone, so endOperate sends no end command.
    connect(m_image.data(), &QObject::destroyed, this, [this] {
        // Nothing more can reach the picture: the operation ends without
        // a further stage.
        if (!m_waiting)
            return;
        m_waiting = false;
        m_imageGone = true;
        onFinishOperate();
    });
    auto begin = makeDraw();
    begin->initPixmapBegin(firstPoint(record.getPos()), m_itemId, record.getZValue(), record.getWidth(),
                           record.getHeight(), ItemDataPixmap::PixmapKindEmbedded, m_image->getPixData(),
                           m_image->getOriginData());
    // An empty path means the picture exists just as data, which has to be uploaded before others
    // can fetch it by address.
    if (record.getFilePath().isEmpty()) {
        sendCommand(begin);
        // The flag and the connection must be in place before the upload starts: an answer given
        // inside asyncUploadPix2Cos would otherwise be missed or rejected by the m_waiting test,
        // leaving the operation to run into its time-out.
        m_waiting = true;
        connect(pictures, &UtilsPixmapMngr::signalFinishUploadPix2Cos, this,
                &OperateInsertPixmap::onFinishUploadPix2Cos);
        pictures->asyncUploadPix2Cos(m_itemId);
        // The upload may have answered already.
        if (m_waiting)
            board->clock().after(kUploadTimeoutMs, this, [this] { onTimerOut(); });
        return;
    }
    // With a path there is nothing to wait for: begin and content go out in this call, and the end
    // is posted behind them.
    pictures->setPixmapSource(m_image, record.getFilePath(), true);
    sendCommand(begin);
    pictures->downloadPixmap(m_itemId);
    sendContent();
    onFinishOperate();
}

void OperateInsertPixmap::sendContent()
{
    auto content = makeDraw();
    content->initPixmapContent(m_itemId, m_image);
    sendCommand(content);
}

void OperateInsertPixmap::moveOperate(OperateDataBase &record)
{
    if (record.getOperateType() == OperateTypeInsertPixmap)
        sendContent();
}

// When the holder has gone, m_imageGone suppresses the closing command, but the end record itself
// still lets the controller drop the operation.
void OperateInsertPixmap::endOperate(OperateDataBase &record)
{
    if (record.getOperateType() != OperateTypeInsertPixmap || m_imageGone)
        return;
    auto end = makeDraw();
    end->initEnd(m_itemId, ItemTypePixmap, QString());
    sendCommand(end);
}

// The notice comes from the shared picture manager, so an id other than this item's is ignored. Of
// the notice and the time-out, the first clears m_waiting and the later one returns here without
// sending a second content stage.
void OperateInsertPixmap::onFinishUploadPix2Cos(VyoXUuid id, bool isSucceed)
{
    // A failed upload leaves no address: the content stage carries the bytes.
    Q_UNUSED(isSucceed)
    if (id != m_itemId || !m_waiting || !m_image)
        return;
    m_waiting = false;
    sendContent();
    m_image = nullptr;
    onFinishOperate();
}

// Goes through the same slot as a real notice, so a timer that fires after the upload has answered
// does nothing.
void OperateInsertPixmap::onTimerOut()
{
    onFinishUploadPix2Cos(m_itemId, false);
}

void OperateInsertPixmap::onFinishOperate()
{
    // Posted: the controller ends and deletes the operation, which may be
    // still inside startOperate here.
    if (m_finishing)
        return;
    m_finishing = true;
    // Using this as the timer's context cancels the call if the operation is deleted before the
    // event loop gets to it.
    QTimer::singleShot(0, this, [this] {
        if (const QPointer<BoardControl> board = controller()) {
            OperateDataInsertPixmap end(getParams(), RecordEnd);
            board->executeOperate(end);
        }
    });
}

} // namespace VyoPainterBase
