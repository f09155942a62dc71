/*
 * Makes the read-only text field of an editable combo box act as part of its button. The
 * constructor installs the combo as event filter on the field; a left press there is rebuilt by
 * openFromField() as a press on the arrow, which leads the base class to showPopup(). Both
 * showPopup() and hidePopup() restart m_clickGuard, and the filter opens nothing while it runs.
 */
#include "widgets/customcombox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
const int kClickGuardMs = 100;
} // namespace

customcombox::customcombox(QWidget *parent)
    : QComboBox(parent)
{
    // Creates the line edit, so it must come before the calls on lineEdit() below.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    m_clickGuard.setSingleShot(true);
    m_clickGuard.setInterval(kClickGuardMs);
}

void customcombox::setVisableCount(int count)
{
    setMaxVisibleItems(count);
}

void customcombox::setLineEditWidth(int width)
{
    // Null once the combo has been made non-editable.
    if (lineEdit())
        lineEdit()->setFixedWidth(width);
}

void customcombox::setSpacingBetweenComboxAndPopupWidget(int gap)
{
    m_popupGap = gap;
}

void customcombox::showPopup()
{
    QComboBox::showPopup();
    // Only after the base call does the list have the position that is to be corrected.
    applyPopupGap();
    m_clickGuard.start();
}

void customcombox::hidePopup()
{
    m_clickGuard.start();
    QComboBox::hidePopup();
}

// Styles that drop the list over the box are left alone.
void customcombox::applyPopupGap()
{
    QWidget *popup = view()->window();
    if (!popup || popup == window())
        return;
    // QRect::bottom() is the last row inside. For a box at 100 with height 30 it is 129, so with a
    // gap of 4 a list below starts at 134 and one above ends at 95, four free rows either way.
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    QRect frame = popup->geometry();
    if (frame.top() >= box.bottom())
        frame.moveTop(box.bottom() + 1 + m_popupGap);
    else if (frame.bottom() <= box.top())
        frame.moveBottom(box.top() - 1 - m_popupGap);
    else
        return;
    popup->setGeometry(frame);
}

bool customcombox::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *field = lineEdit();
    if (!field || watched != field)
        return QComboBox::eventFilter(watched, event);
    // Scrolls a long text back to its start and drops any selection, at whichever event arrives.
    field->setCursorPosition(0);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (!m_clickGuard.isActive() && isEnabled())
            openFromField(mouse);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        break;
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

// Hands the press to the combo as a press on its arrow.
void customcombox::openFromField(QMouseEvent *event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_ComboBoxArrow;
    // An editable combo opens its list only for a press on the arrow, so the forwarded event
    // carries the arrow's centre instead of the point that was clicked.
    const QRect arrow = style()->proxy()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxArrow, this);
    QMouseEvent onArrow(event->type(), arrow.center(), mapToGlobal(arrow.center()), event->button(),
                        event->buttons(), event->modifiers());
    mousePressEvent(&onArrow);
}
