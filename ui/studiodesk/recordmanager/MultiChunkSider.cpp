/*
 * Shows a recording as a row of blocks on a shaft, with a handle that marks the current time. The
 * blocks are built from two inputs, the lengths from initMultiChunk() and the shaft width from
 * resizeEvent(), and rebuilt when either changes. setCurrentValue() turns a time into a handle
 * position and dragTo() does the reverse, both over the shaft width. Mouse events reach the drag
 * code through an event filter the widget installs on itself. Clicking a block selects it and
 * brings up the delete tip, which reports the selected index.
 */
#include "MultiChunkSider.h"

#include "studiodesk/CustomSliderBlock.h"
#include "studiodesk/DeleteSelectedTip.h"
#include "studiodesk/recordmanager/BlockBtn.h"

#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// The shaft is 38 px narrower than the widget and starts 19 px in, which leaves 19 px free at each
// end. A handle moved to x therefore has its column 19 over pixel x of the shaft.
constexpr int kHandleWidth = 38;
constexpr int kShaftLeft = 19;
constexpr int kShaftTop = 40;
constexpr int kShaftHeight = 20;
constexpr int kMinBlockWidth = 20;
constexpr int kRefusedWidth = 100;

// The block's look in the application's style sheet.
const char *blockType(int index, int count)
{
    // Four blocks get 2, 4, 4, 3.
    if (count == 1)
        return "1";
    if (index == 0)
        return "2";
    return index == count - 1 ? "3" : "4";
}

} // namespace

MultiChunkSider::MultiChunkSider(QWidget *parent)
    : QWidget(parent)
    , m_pOwner(parent)
{
    m_pHandle = new CustomSliderBlock(this);
    m_pHandle->setObjectName(QStringLiteral("chunkHandle"));
    m_pHandle->setStyleSheet(QStringLiteral("background-color:transparent;"));
    // Presses on the handle fall through to this widget, where eventFilter() checks them against
    // the handle's geometry.
    m_pHandle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pHandle->move(0, 0);
    m_pShaft = new QWidget(this);
    m_pShaft->setObjectName(QStringLiteral("hshaftWid"));
    m_pShaft->setFixedHeight(kShaftHeight);
    m_pShaft->move(kShaftLeft, kShaftTop);
    m_pShaft->setStyleSheet(QStringLiteral("QWidget#%1{ \n border-radius: %2px; \n background: #D4E4FA; \n}")
                                .arg(m_pShaft->objectName())
                                .arg(4));
    m_pShaftLayout = new QHBoxLayout(m_pShaft);
    m_pShaftLayout->setContentsMargins(0, 0, 0, 0);
    m_pShaftLayout->setSpacing(0);
    // The shaft was made after the handle and would cover it otherwise.
    m_pHandle->raise();
    installEventFilter(this);
}

void MultiChunkSider::initMultiChunk(const QVector<int> &blockLengths, const int totalLength)
{
    qInfo() << "MultiChunkSider::initMultiChunk()-- start-vecBlock size:" << blockLengths.size()
            << "--iTotelTimeLength:" << totalLength << "---m_bInited:" << m_bInited;
    // Empty input leaves the range and the blocks of the last call in place.
    if (blockLengths.isEmpty() || totalLength == 0)
        return;
    setRange(0, totalLength);
    m_vecBlocks = blockLengths;
    m_iTotalLength = totalLength;
    initBlockBtns();
    qInfo() << "MultiChunkSider::initMultiChunk()-- end -m_vecBlocks size:" << m_vecBlocks.size()
            << "---m_bInited:" << m_bInited;
}

void MultiChunkSider::removeBlocks()
{
    for (BlockBtn *block : qAsConst(m_mapBtns)) {
        m_pShaftLayout->removeWidget(block);
        block->hide();
        // Deleted later, as a block's own signal may still be running; until then it is hidden and
        // out of the layout.
        block->deleteLater();
    }
    m_mapBtns.clear();
}

// Every block but a single one gets at least 20 px, and the last takes the rest.
void MultiChunkSider::initBlockBtns()
{
    const int shaft = m_iSheftWidth;
    // Without a shaft width nothing is built; the stored lengths are used at the next accepted
    // resize.
    if (shaft <= 0)
        return;
    removeBlocks();
    const int count = m_vecBlocks.size();
    int used = 0;
    for (int i = 0; i < count; ++i) {
        auto *block = new BlockBtn(m_pShaft);
        // Multiplied in 64 bits: an hour in milliseconds times 1000 px is already too much for an
        // int.
        int width = m_iTotalLength > 0 ? int(qint64(m_vecBlocks[i]) * shaft / m_iTotalLength) : 0;
        if (count == 1) {
            width = shaft;
        } else if (width < kMinBlockWidth) {
            width = kMinBlockWidth;
        } else {
            // Each block leaves 20 px for every one after it. Lengths 980, 10 and 10 of 1000 on
            // 500 px: the first would get 490, but 490 + 40 exceeds 500, so it gets 460 and the
            // others 20 each.
            const int remaining = count - i - 1;
            if (remaining == 0)
                width = shaft - used;
            else if (used + width + kMinBlockWidth * remaining > shaft)
                width = shaft - used - kMinBlockWidth * remaining;
        }
        used += width;
        qInfo() << "MultiChunkSider::initBlockBtns-- totalTimeLength:" << m_iTotalLength << "--btnIndex:" << i
                << "--sheftwidth:" << shaft << "--btnWidth:" << width;
        block->setObjectName(QStringLiteral("recordpreview_shaftbtn"));
        block->setMinimumSize(kMinBlockWidth, kMinBlockWidth);
        block->setFixedSize(width, kShaftHeight);
        // A single block cannot be checked, so a click on it never selects it or brings up the
        // delete tip.
        block->setCheckable(count >= 2);
        block->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        // Set before the polish below, which picks the style by this property.
        block->setProperty("btntype", QString::fromLatin1(blockType(i, count)));
        block->style()->polish(block);
        connect(block, &QPushButton::clicked, this, [this, block, i] { blockClicked(block, i); });
        connect(block, &BlockBtn::sig_needToShowTipDlg, this, &MultiChunkSider::slot_showDeleteSelectedTip);
        m_pShaftLayout->addWidget(block, 0);
        m_mapBtns.insert(i, block);
    }
}

void MultiChunkSider::resetMultiChunk()
{
    qInfo() << "MultiChunkSider::resetMultiChunk()-- start-m_mapBtns size:" << m_mapBtns.size();
    // With a maximum of 0, setCurrentValue() refuses every value until the next initMultiChunk().
    setRange(0, 0);
    removeBlocks();
    m_pHandle->move(0, 0);
    m_pHandle->setTime(0);
    qInfo() << "MultiChunkSider::resetMultiChunk()-- end-m_mapBtns size:" << m_mapBtns.size();
    // The shaft width stays, so the lengths must go, or the next change of width would build the
    // old blocks again.
    m_vecBlocks.clear();
    m_iSelectedIndex = -1;
}

void MultiChunkSider::resetInitFlag(bool bInited)
{
    m_bInited = bInited;
    qInfo() << "MultiChunkSider::resetInitFlag---bInited:" << bInited;
}

void MultiChunkSider::setRange(int minimum, int maximum)
{
    m_iMinimum = minimum;
    m_iMaximum = maximum;
    // Widened before the subtraction so that the difference cannot overflow.
    m_iSpan = qint64(maximum) - minimum;
}

void MultiChunkSider::setCurrentValue(int value)
{
    if (value < 0 || m_iSheftWidth < 0) {
        qInfo() << "m_iSheftWidth is error:" << m_iSheftWidth;
        return;
    }
    // Values outside the range are dropped, not clamped. The test for 0 also keeps an empty range
    // from 0 to 0 out of the division below.
    if (value < m_iMinimum || value > m_iMaximum || m_iMaximum == 0)
        return;
    // 30000 in a range of 120000 on a 600 px shaft gives x = 150. Nothing is emitted, so a time
    // set from outside does not come back as valueChanged().
    const int x = qBound(0, int(double(value) / double(m_iMaximum - m_iMinimum) * m_iSheftWidth), m_iSheftWidth);
    m_pHandle->move(x, 0);
    m_pHandle->setTime(value);
}

void MultiChunkSider::blockClicked(BlockBtn *block, int index)
{
    // Qt toggles a button before it emits clicked(), so unchecked here means the selected block
    // was clicked again.
    if (!block->isChecked()) {
        m_iSelectedIndex = -1;
        if (m_pDeleteTip && m_pDeleteTip->isVisible())
            m_pDeleteTip->hide();
        return;
    }
    if (index != m_iSelectedIndex) {
        // With nothing selected the index is -1, which finds no block. setChecked() does not emit
        // clicked(), so this does not lead back here.
        if (BlockBtn *previous = m_mapBtns.value(m_iSelectedIndex))
            previous->setChecked(false);
        m_iSelectedIndex = index;
    }
    slot_showDeleteSelectedTip(true);
}

// The tip stays while the pointer moves from the block onto it.
void MultiChunkSider::slot_showDeleteSelectedTip(bool bShow)
{
    if (!bShow) {
        if (m_pDeleteTip && m_pDeleteTip->isVisible() && !m_pDeleteTip->geometry().contains(QCursor::pos()))
            m_pDeleteTip->hide();
        return;
    }
    // Hovering over a block brings up the tip only while some block is selected.
    if (m_iSelectedIndex == -1)
        return;
    if (!m_pDeleteTip) {
        m_pDeleteTip = new DeleteSelectedTip(m_pOwner);
        // The index is read when the tip is used, so this one connection serves whichever block is
        // selected then.
        connect(m_pDeleteTip, &DeleteSelectedTip::sig_toShowConfirmDeleteDlg, this,
                [this] { emit sig_clickBlockByIndex(m_iSelectedIndex); });
    }
    // A visible tip stays where it is and does not follow the pointer.
    if (m_pDeleteTip->isVisible())
        return;
    const int gy = mapToGlobal(geometry().topLeft()).y();
    m_pDeleteTip->move(QCursor::pos().x() - m_pDeleteTip->width() / 2, gy - 21);
    m_pDeleteTip->show();
}

double MultiChunkSider::dragTo(int mouseX)
{
    // The pointer holds the handle 20 px from its left edge, and the handle stops at both ends of
    // the shaft. With 600 px and a span of 120000, a mouse at 170 gives x = 150 and the value
    // 30000.
    const int x = qBound(0, mouseX - 20, m_iSheftWidth);
    m_pHandle->move(x, 0);
    const double value = m_iSheftWidth > 0 ? double(m_iSpan) * x / m_iSheftWidth : 0.0;
    m_pHandle->setTime(int(value));
    return value;
}

bool MultiChunkSider::eventFilter(QObject *watched, QEvent *event)
{
    // The events are only watched here: each one still goes on to the base class below.
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        // A drag starts only on the handle; a press elsewhere in the widget moves nothing.
        if (press->button() == Qt::LeftButton && m_pHandle->geometry().contains(press->pos())) {
            m_bDragging = true;
            emit sig_blockBtnPressed();
        }
    } else if (type == QEvent::MouseMove && m_bDragging && m_pHandle && m_iSheftWidth > 0) {
        const double value = dragTo(static_cast<QMouseEvent *>(event)->pos().x());
        emit valueChanged(qlonglong(value));
    } else if (type == QEvent::MouseButtonRelease && m_bDragging
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_bDragging = false;
        const double value = dragTo(static_cast<QMouseEvent *>(event)->pos().x());
        // The release is told before the last value, so a receiver gets that value with the drag
        // already over.
        emit sig_blockBtnReleased();
        emit valueChanged(qlonglong(value));
    }
    return QWidget::eventFilter(watched, event);
}

void MultiChunkSider::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass with its own paintEvent() shows style sheet backgrounds only if it
    // draws this primitive.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void MultiChunkSider::resizeEvent(QResizeEvent *event)
{
    m_bInited = true;
    const QSize size = event->size();
    // Widths up to 100 px are refused and the last shaft and its blocks stay as they were.
    if (size.width() <= kRefusedWidth) {
        qInfo() << "MultiChunkSider::resizeEvent:error--oSize:" << size;
    } else if (size.width() != m_iSheftWidth + kHandleWidth) {
        // A widget 638 px wide gets a shaft of 600. A change of height alone does not come here,
        // so the blocks are kept.
        m_iSheftWidth = size.width() - kHandleWidth;
        m_pShaft->setFixedSize(m_iSheftWidth, kShaftHeight);
        initBlockBtns();
    }
    qInfo() << "MultiChunkSider::resizeEvent:m_iSheftWidth:" << m_iSheftWidth;
    QWidget::resizeEvent(event);
}
