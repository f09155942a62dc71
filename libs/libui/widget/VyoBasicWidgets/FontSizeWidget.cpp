/*
 * Draws the size box and keeps its current index in step with a separate pop-up list. A size is
 * chosen either by a press on a list row, which arrives in onPopupPicked, or by moving the
 * write-pad mark and confirming it. Both ways store the index before emitting the signal, so a
 * listener reads the new value. The list may be deleted along with its parent, so its pointer is
 * tested before use after construction.
 */
#include "FontSizeWidget.h"

#include "WritePadShortcuts.h"

#include "FontSizeSelector.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QRect kIconRect(6, 8, 24, 24);
const QRect kBoxRect(38, 8, 84, 24);
// The arrow's x is 38 + 84 - 20 = 102, so its 16 px end at 118, 4 px inside the box's right edge
// at 122.
const QRect kArrowRect(kBoxRect.x() + kBoxRect.width() - 20, kBoxRect.y() + 4, 16, 16);
const QRect kTextRect(kBoxRect.x() + 8, kBoxRect.y(), 24, 24);
// This is (38, 8 + 24 + 8) = (38, 40): the list lines up with the box's left edge and starts right
// below this 40 px high widget.
const QPoint kPopupPos(kBoxRect.x(), kBoxRect.y() + kBoxRect.height() + 8);

} // namespace

FontSizeWidget::FontSizeWidget(QWidget *popupParent, const std::vector<int> &sizes, bool dark)
    : QWidget(nullptr)
    , m_popupParent(popupParent)
    , m_sizes(sizes)
    , m_dark(dark)
    , m_textIcon(QStringLiteral(":/images/CircleBar/font/AATextPic.png"))
    , m_arrowDown(QStringLiteral(":/images/CircleBar/font/fontarrowdown.png"))
    , m_arrowUp(QStringLiteral(":/images/CircleBar/font/fontarrowup.png"))
    , m_arrowDownOuter(QStringLiteral(":/images/CircleBar/font/fontarrowdownOuter.png"))
    , m_arrowUpOuter(QStringLiteral(":/images/CircleBar/font/fontarrowupOuter.png"))
    , m_textIconOuter(QStringLiteral(":/images/CircleBar/font/AATextPicOuter.png"))
    , m_ownsPopup(popupParent == nullptr)
{
    setAccessibleName(QStringLiteral("FontSizeWidget"));
    m_popup = new FontSizeSelector(popupParent, dark);
    m_popup->setAttribute(Qt::WA_AlwaysStackOnTop);
    connect(m_popup, &FontSizeSelector::sigClickIndex, this, &FontSizeWidget::onPopupPicked);
    m_popup->setOptionalValues(sizes);
    // Replaces the flags the list gave itself in its constructor, so its BypassWindowManagerHint
    // no longer applies.
    m_popup->setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_popup->hide();

    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(136, 40);

    WritePadShortcuts::install(
        this, [this] { nextWritePadSelect(); }, [this] { sureWritePadSelect(); });
}

FontSizeWidget::~FontSizeWidget()
{
    if (m_ownsPopup)
        delete m_popup.data();
}

void FontSizeWidget::nextWritePadSelect()
{
    // With six sizes the mark goes from -1 to 0 and on to 5, where 5 + 1 >= 6 stops it. An empty
    // list stops it at once.
    if (m_writePadSelect + 1 >= int(m_sizes.size()))
        return;
    ++m_writePadSelect;
    update();
}

void FontSizeWidget::backWritePadSelect()
{
    // Going back stops at the first entry; only resetWritePadSelect returns the mark to -1.
    if (m_writePadSelect <= 0)
        return;
    --m_writePadSelect;
    update();
}

void FontSizeWidget::sureWritePadSelect()
{
    if (m_writePadSelect < 0 || m_writePadSelect >= int(m_sizes.size()))
        return;
    // The list's setCurrentIndex emits nothing, so a confirm produces a single signal from here.
    // The mark stays where it is.
    m_currentIndex = m_writePadSelect;
    if (m_popup)
        m_popup->setCurrentIndex(m_writePadSelect);
    emit sigClickIndex(m_writePadSelect);
    update();
}

void FontSizeWidget::setCurrenIndex(int index)
{
    // The index is stored unchecked. One outside the sizes makes paintEvent leave out the number
    // and the list uncheck every row.
    m_currentIndex = index;
    if (m_popup)
        m_popup->setCurrentIndex(index);
    update();
}

void FontSizeWidget::resetWritePadSelect()
{
    m_writePadSelect = -1;
    update();
}

void FontSizeWidget::hideFontSelectPopup()
{
    if (m_popup)
        m_popup->hide();
}

// The list has already checked its row in pick() and hides itself once this slot returns. As
// update() only schedules the repaint, the arrow is normally drawn for the closed state.
void FontSizeWidget::onPopupPicked(int index)
{
    m_currentIndex = index;
    emit sigClickIndex(index);
    update();
}

void FontSizeWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_popup)
        return;
    if (kBoxRect.contains(event->pos())) {
        if (m_popup->isVisible()) {
            m_popup->hide();
        } else {
            // move() takes screen coordinates for a window, hence mapToGlobal. The place is worked
            // out at each opening, so the list follows a box that has moved since.
            m_popup->move(mapToGlobal(kPopupPos));
            m_popup->show();
            if (m_popupParent)
                m_popupParent->show();
        }
        update();
        event->accept();
    } else {
        // A press on the icon or the margin closes an open list.
        m_popup->hide();
    }
    update();
    QWidget::mousePressEvent(event);
}

void FontSizeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const bool open = m_popup && m_popup->isVisible();
    painter.drawImage(kIconRect, m_textIcon);
    painter.setPen(open ? QColor(m_dark ? "#C3C3C3" : "#E8E8E8") : QColor(m_dark ? "#666666" : "#E8E8E8"));
    const QImage &arrow = m_dark ? (open ? m_arrowUp : m_arrowDown) : (open ? m_arrowUpOuter : m_arrowDownOuter);
    painter.drawImage(kArrowRect, arrow);
    painter.drawRoundedRect(kBoxRect, 4, 4);
    // The frame, icon and arrow are already drawn here, so an empty list or an index out of range
    // still shows a box, just without a number.
    if (m_currentIndex < 0 || m_currentIndex >= int(m_sizes.size()))
        return;
    painter.setPen(open ? QColor(m_dark ? "#FFFFFF" : "#6D6D6D") : QColor(m_dark ? "#C3C3C3" : "#6D6D6D"));
    painter.drawText(kTextRect, Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_sizes[m_currentIndex]));
}
