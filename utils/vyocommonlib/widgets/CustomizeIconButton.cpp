/*
 * Builds the button from two labels and switches their style sheets as the mouse enters, presses,
 * releases and leaves. The setters store one style per look, while the mouse handlers change the
 * hovered and pressed flags. Both then call updateUI(), which asks currentLook() which look
 * applies and sets the styles stored for it. A click is decided on release, from the press that
 * came before it.
 */
#include "widgets/CustomizeIconButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QStyleOption>

namespace {
// The transparent background lets the button's own background show behind the icon.
const QString kIconStyle = QStringLiteral("QLabel{background:transparent; border:none; image:url(%1);}");
}

CustomizeIconButton::CustomizeIconButton(QSize iconSize, const QString &text, int spacing, QWidget *parent,
                                         bool centred)
    : QWidget(parent)
    , m_iconSize(iconSize)
    , m_text(text)
    , m_spacing(spacing)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m_spacing);
    // Two equal expanding spacers, one at each end, share the spare width and so keep the labels
    // in the middle.
    if (centred)
        layout->addSpacerItem(new QSpacerItem(1, m_iconSize.height(), QSizePolicy::Expanding, QSizePolicy::Fixed));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(m_iconSize);
    m_iconLabel->setProperty("state", QStringLiteral("normal"));
    layout->addWidget(m_iconLabel, 0, Qt::AlignCenter);

    m_textLabel = new QLabel(m_text, this);
    m_textLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_textLabel, 0, Qt::AlignCenter);

    if (centred)
        layout->addSpacerItem(new QSpacerItem(1, m_iconSize.height(), QSizePolicy::Expanding, QSizePolicy::Fixed));
}

void CustomizeIconButton::setIconImage(const QString &normal, const QString &hover, const QString &pressed,
                                       const QString &disabled)
{
    // The order must match the Look enum, because the loop uses the array index as the look.
    const QString paths[LookCount] = {normal, hover, pressed, disabled};
    // No path, no icon style: that look keeps the previous icon, as an empty
    // style does, instead of an image:url() that names no file.
    for (int look = 0; look < LookCount; ++look)
        m_iconStyles[look] = paths[look].isEmpty() ? QString() : kIconStyle.arg(paths[look]);
    updateUI();
}

void CustomizeIconButton::setTextStyle(const QString &normal, const QString &hover, const QString &pressed,
                                       const QString &disabled)
{
    m_textStyles[Normal] = normal;
    m_textStyles[Hover] = hover;
    m_textStyles[Pressed] = pressed;
    m_textStyles[Disabled] = disabled;
    updateUI();
}

void CustomizeIconButton::setOveralStyle(const QString &normal, const QString &hover, const QString &pressed,
                                         const QString &disabled)
{
    m_overallStyles[Normal] = normal;
    m_overallStyles[Hover] = hover;
    m_overallStyles[Pressed] = pressed;
    m_overallStyles[Disabled] = disabled;
    updateUI();
}

// QWidget::setEnabled() is not virtual, so a call through a QWidget pointer changes Qt's own flag
// and leaves m_enabled as it was.
void CustomizeIconButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    updateUI();
}

// Disabled wins over pressed, and pressed over hover: a button held down while the pointer slides
// off it still looks pressed.
CustomizeIconButton::Look CustomizeIconButton::currentLook() const
{
    if (!m_enabled)
        return Disabled;
    if (m_pressed)
        return Pressed;
    return m_hovered ? Hover : Normal;
}

// Each part keeps its old style by itself: with a hover style but no normal style for the text,
// the text keeps the hover style after the pointer leaves.
void CustomizeIconButton::updateUI()
{
    const Look look = currentLook();
    if (!m_overallStyles[look].isEmpty())
        setStyleSheet(m_overallStyles[look]);
    if (!m_iconStyles[look].isEmpty() && m_iconLabel)
        m_iconLabel->setStyleSheet(m_iconStyles[look]);
    if (!m_textStyles[look].isEmpty() && m_textLabel)
        m_textLabel->setStyleSheet(m_textStyles[look]);
    update();
}

void CustomizeIconButton::mousePressEvent(QMouseEvent *event)
{
    if (m_enabled && event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->pos();
        updateUI();
    }
    QWidget::mousePressEvent(event);
}

void CustomizeIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_enabled && event->button() == Qt::LeftButton) {
        // A press made while disabled is no start of a click.
        const bool wasPressed = m_pressed;
        m_pressed = false;
        updateUI();
        // A small slip of the hand still counts as a click: a press at (10, 10) released at (14,
        // 13) has moved 4 + 3 = 7, below Qt's default drag distance of 10.
        if (wasPressed && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void CustomizeIconButton::enterEvent(QEvent *event)
{
    if (m_enabled) {
        m_hovered = true;
        updateUI();
    }
    QWidget::enterEvent(event);
}

void CustomizeIconButton::leaveEvent(QEvent *event)
{
    if (m_enabled) {
        m_hovered = false;
        updateUI();
    }
    QWidget::leaveEvent(event);
}

void CustomizeIconButton::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass has to draw PE_Widget itself, or the background and border from its
    // style sheet do not appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
