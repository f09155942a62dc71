/*
 * Presents one selectable row whose look follows two flags, selected and hovered. Each change of a
 * flag goes through applyLook, which rewrites the style sheets, shows or hides the check mark and
 * shortens the text to fit. A click is only reported with m_iIndex; the row does not select
 * itself, so the owner has to call setSelected.
 */
#include "CustomComboxItem.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

CustomComboxItem::CustomComboxItem(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_strText(text)
{
    build();
}

// The small look with its standard measures; the next constructor lets the caller choose them.
CustomComboxItem::CustomComboxItem(bool smallStyle, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_bSmallStyle(smallStyle)
    , m_strText(text)
    , m_iRowHeight(28)
    , m_iFontSize(12)
    , m_iCheckSize(12)
{
    build();
}

CustomComboxItem::CustomComboxItem(bool smallStyle, const QString &text, int rowHeight, int fontSize, int checkSize,
                                   QWidget *parent)
    : QWidget(parent)
    , m_bSmallStyle(smallStyle)
    , m_strText(text)
    , m_iRowHeight(rowHeight)
    , m_iFontSize(fontSize)
    , m_iCheckSize(checkSize)
{
    build();
}

CustomComboxItem::CustomComboxItem(const QString &text, int fontSize, QWidget *parent)
    : QWidget(parent)
    , m_strText(text)
    , m_iFontSize(fontSize)
{
    build();
}

// Runs from the constructor bodies, after the members are initialised, because row height, check
// size and text are read here once.
void CustomComboxItem::build()
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(m_iRowHeight);
    setObjectName(QStringLiteral("CustomComboxItem"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 6, 0);
    layout->setSpacing(0);
    m_pTextLabel = new QLabel(m_strText, this);
    m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The layout sets the label's width later on, and the filter catches that to cut the text
    // again.
    m_pTextLabel->installEventFilter(this);
    m_pCheckLabel = new QLabel(this);
    m_pCheckLabel->setFixedSize(m_iCheckSize, m_iCheckSize);
    m_pCheckLabel->setStyleSheet(QStringLiteral("QLabel{border-image:url(:/images/images/combox/checked.png);}"));
    // A hidden widget takes no room in the layout, so selecting the row can narrow the text label.
    m_pCheckLabel->hide();
    layout->addWidget(m_pTextLabel);
    layout->addSpacing(6);
    layout->addWidget(m_pCheckLabel);
    applyLook();
}

void CustomComboxItem::setSelected(bool selected)
{
    m_bSelected = selected;
    applyLook();
}

void CustomComboxItem::setHovered(bool hovered)
{
    m_bHovered = hovered;
    applyLook();
}

// The row rule names the object, which keeps its background and radius off the child labels. The
// chained arg calls fill %1 with the name and then %2 with the radius, giving
// "QWidget#CustomComboxItem{border-radius:8px; ...}" in the large look.
void CustomComboxItem::applyLook()
{
    const int radius = m_bSmallStyle ? 3 : 8;
    const QString row = m_bHovered ? QStringLiteral("QWidget#%1{border-radius:%2px; background-color:#F4F4F4; }")
                                   : QStringLiteral("QWidget#%1{border-radius:%2px;  background-color:#FFFFFF; }");
    setStyleSheet(row.arg(objectName()).arg(radius));
    const QString text =
        m_bSelected
            ? QStringLiteral("QLabel{ background:transparent; color: #4B66EB; font-size:%1px; font-weight:Medium; }")
            : QStringLiteral("QLabel{ background:transparent; color: #333333; font-size:%1px; font-weight:Normal; }");
    m_pTextLabel->setStyleSheet(text.arg(m_iFontSize));
    m_pCheckLabel->setVisible(m_bSelected);
    // Comes last because the cut depends on the label's font and width, which the steps above can
    // change.
    elideText();
}

// Cuts from the full m_strText rather than from the label's present text, so a row that grows
// wider gets its lost characters back.
void CustomComboxItem::elideText()
{
    m_pTextLabel->setText(m_pTextLabel->fontMetrics().elidedText(m_strText, Qt::ElideRight, m_pTextLabel->width()));
}

bool CustomComboxItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTextLabel && event->type() == QEvent::Resize)
        elideText();
    // The event is passed on, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void CustomComboxItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = event->pos();
    QWidget::mousePressEvent(event);
}

void CustomComboxItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_releasePos = event->pos();
        // Press and release must lie closer together than the drag distance; pressing and then
        // dragging away does not choose the row.
        if ((m_releasePos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            emit signalClickItem(m_iIndex);
    }
    QWidget::mouseReleaseEvent(event);
}

// Hovering goes through setHovered, so it restyles the row but leaves the selection untouched.
void CustomComboxItem::enterEvent(QEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void CustomComboxItem::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void CustomComboxItem::paintEvent(QPaintEvent *event)
{
    // Needed for the background and rounded corners from applyLook to show, since a plain QWidget
    // subclass does not draw them itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void CustomComboxItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLook();
}
