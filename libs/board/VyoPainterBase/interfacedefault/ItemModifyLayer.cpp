/*
 * Shows a small pop-up with two rows, bring to front and send to back, and reports a click through
 * the signals inherited from its base. The constructor builds the widgets, and the style sheet
 * finds them by object name. Every click handler passes its signal to reportAndClose, which emits
 * it and then closes the pop-up. The event handlers keep background presses from the parent and
 * maintain m_mouseIn, which hiding resets.
 */
#include "ItemModifyLayer.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The # selectors must match the object names set in the constructor; a renamed widget silently
// loses its style, and the icon buttons lose their picture.
const char kStyleSheet[] = "QWidget#widget{\n"
                           "background: rgba(47, 47, 47, 0.95);\n"
                           "border-radius: 6px;\n"
                           "border: 1px solid rgba(255, 255, 255, 0.08);\n"
                           "}\n"
                           "QPushButton#btnTop{\n"
                           "font-size: 12px;\n"
                           "font-weight: 400;\n"
                           "color: #B0B0B0;\n"
                           "border: none;\n"
                           "text-align:left;\n"
                           "background:transparent;\n"
                           "}\n"
                           "QPushButton#btnBottom{\n"
                           "font-size: 12px;\n"
                           "font-weight: 400;\n"
                           "color: #B0B0B0;\n"
                           "border: none;\n"
                           "text-align:left;\n"
                           "background:transparent;\n"
                           "}\n"
                           "QPushButton#picTop{\n"
                           "background:transparent;\n"
                           "border: none;\n"
                           "image:url(\":/images/blackboard/fmlayertop.svg\")\n"
                           "}\n"
                           "\n"
                           "\n"
                           "QPushButton#picBottom{\n"
                           "background:transparent;\n"
                           "border: none;\n"
                           "image:url(\":/images/blackboard/fmlayerbottom.svg\")\n"
                           "}\n"
                           "\n";

// One row: margin, stretch, 16 by 16 icon, a small gap, the text, stretch,
// margin.
void addRow(QVBoxLayout *rows, QPushButton *icon, QPushButton *text)
{
    // The row starts without a parent; addLayout at the end gives it to rows, which then owns it.
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacerItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    icon->setMinimumSize(16, 16);
    icon->setMaximumSize(16, 16);
    row->addWidget(icon);
    row->addSpacerItem(new QSpacerItem(5, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    text->setMinimumSize(0, 16);
    text->setMaximumSize(QWIDGETSIZE_MAX, 16);
    row->addWidget(text);
    row->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addSpacerItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    rows->addLayout(row);
}

QPushButton *namedButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Both buttons of a row lead to the same slot, so the icon and its text act as one target. The
// widgets are children of this pop-up or its frame and die with it.
ItemModifyLayer::ItemModifyLayer(QWidget *parent)
    : VyoPainterBase::VyoModifyLayerInterface(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ItemModifyLayer"));
    setStyleSheet(QLatin1String(kStyleSheet));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // The background and border are drawn on this inner frame, which fills the pop-up because the
    // outer layout has no margins.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(frame);
    auto *rows = new QVBoxLayout(frame);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    m_picTop = namedButton("picTop", frame);
    m_btnTop = namedButton("btnTop", frame);
    m_picBottom = namedButton("picBottom", frame);
    m_btnBottom = namedButton("btnBottom", frame);
    addRow(rows, m_picTop, m_btnTop);
    addRow(rows, m_picBottom, m_btnBottom);
    // Ids the application's catalogue translates; without it the id shows.
    m_btnTop->setText(qtTrId("ID_BrubgTofront"));
    m_btnBottom->setText(qtTrId("ID_SendToback"));

    // This replaces the whole set of window flags, not just one of them.
    setWindowFlags(Qt::BypassWindowManagerHint);
    // The width leaves a row 59 pixels for text and stretch: 104 less two 12-pixel margins, the
    // 16-pixel icon and the 5-pixel gap.
    setFixedSize(104, 58);
    connect(m_picTop, &QPushButton::clicked, this, &ItemModifyLayer::onClickBtnTop);
    connect(m_btnTop, &QPushButton::clicked, this, &ItemModifyLayer::onClickBtnTop);
    connect(m_picBottom, &QPushButton::clicked, this, &ItemModifyLayer::onClickBtnBottom);
    connect(m_btnBottom, &QPushButton::clicked, this, &ItemModifyLayer::onClickBtnBottom);
    // As a filter on itself, the pop-up sees its events before its own handlers do.
    installEventFilter(this);
}

void ItemModifyLayer::onClickBtnUp(bool)
{
    reportAndClose(&ItemModifyLayer::clickLayerUp);
}

void ItemModifyLayer::onClickBtnDown(bool)
{
    reportAndClose(&ItemModifyLayer::clickLayerDown);
}

void ItemModifyLayer::onClickBtnTop(bool)
{
    reportAndClose(&ItemModifyLayer::clickLayerTop);
}

void ItemModifyLayer::onClickBtnBottom(bool)
{
    reportAndClose(&ItemModifyLayer::clickLayerBottom);
}

// Takes the signal as a member pointer so that all handlers share one order: emit first, then
// close. Directly connected listeners run while the pop-up is still open, and must not delete it,
// since close() follows.
void ItemModifyLayer::reportAndClose(void (VyoModifyLayerInterface::*signal)())
{
    emit(this->*signal)();
    close();
}

bool ItemModifyLayer::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on the pop-up's own background stay off the board below.
    if (watched == this
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // Both steps are needed: Qt passes a mouse event on to the parent widget unless it is
        // handled and accepted. Presses on the frame arrive here the same way, as a plain QWidget
        // ignores them.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ItemModifyLayer::enterEvent(QEvent *)
{
    m_mouseIn = true;
    // A widget without a cursor of its own shows its parent's, so the arrow is set explicitly.
    setCursor(Qt::ArrowCursor);
}

// Tests the current pointer position, mapped to the pop-up's own coordinates, because the event
// alone does not tell where the pointer went.
void ItemModifyLayer::leaveEvent(QEvent *event)
{
    // A leave into a child button keeps the pointer inside.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        m_mouseIn = false;
    VyoPainterBase::VyoModifyLayerInterface::leaveEvent(event);
}

void ItemModifyLayer::hideEvent(QHideEvent *event)
{
    // A click closes the pop-up with the pointer still inside its rectangle, where leaveEvent
    // would keep the flag set; clearing it here lets the next showing start from false.
    m_mouseIn = false;
    VyoPainterBase::VyoModifyLayerInterface::hideEvent(event);
}
