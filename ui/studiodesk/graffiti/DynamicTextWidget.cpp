/*
 * Shows a one-line row with shortened text and, unless left out, a button that appears while the
 * pointer is over the row. The widget filters its own events and those of its label: label resizes
 * shorten the text again, and a press and release close together emit signalWidgetClicked. Row and
 * button clicks both carry the string stored by setData.
 */
#include "DynamicTextWidget.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

DynamicTextWidget::DynamicTextWidget(QString text, QString iconPath, QWidget *parent, bool withoutButton)
    : QWidget(parent)
    , m_strText(std::move(text))
    , m_strIconPath(std::move(iconPath))
    , m_bWithoutButton(withoutButton)
{
    setObjectName(QStringLiteral("DynamicTextWidget"));
    // The selector names this object, so the background and hover colours do not spread to the
    // label and button inside.
    setStyleSheet(QStringLiteral("QWidget#%1{background:#FFFFFF; border:none; border-radius:3px;} \n"
                                 "QWidget#%1:hover{background:#F4F4F4; border:none; border-radius:3px;} ")
                      .arg(objectName()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);

    m_pLabel = new QLabel(this);
    // Camera titles are the user's own text, never markup.
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_font.setFamily(font().family());
    m_font.setPixelSize(14);
    m_pLabel->setFont(m_font);
    m_pLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; border:none; color:#111111;}"));
    // The label's resize is the moment its real width is known, and eventFilter uses it to fit the
    // text.
    m_pLabel->installEventFilter(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignVCenter);

    if (!m_bWithoutButton) {
        m_pButton = new QPushButton(this);
        m_pButton->setFixedSize(16, 16);
        m_pButton->setCursor(Qt::PointingHandCursor);
        m_pButton->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);}").arg(m_strIconPath));
        layout->addWidget(m_pButton, 0, Qt::AlignVCenter);
        // Hidden until the pointer enters the row; filterRowEvent switches it.
        m_pButton->hide();
        // The data is read at the time of the click, so a later setData is respected.
        connect(m_pButton, &QPushButton::clicked, this, [this] { emit signalButtonClicked(m_strData); });
    }
    // The row filters itself, so its mouse, enter and leave events pass through filterRowEvent
    // before the usual handlers.
    installEventFilter(this);
}

void DynamicTextWidget::setData(const QString &data)
{
    m_strData = data;
}

QString DynamicTextWidget::data() const
{
    return m_strData;
}

void DynamicTextWidget::elideText()
{
    // Works from the full text, not from what the label shows, so the text grows back when the row
    // widens. The measuring font must be the one set on the label, or the cut would fall in the
    // wrong place.
    m_pLabel->setText(QFontMetrics(m_font).elidedText(m_strText, Qt::ElideRight, m_pLabel->width()));
}

bool DynamicTextWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLabel && event->type() == QEvent::Resize) {
        elideText();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == this && filterRowEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// True when the event is a click and is consumed. Every release clears the
// press, so a later release near an old press position is no click.
bool DynamicTextWidget::filterRowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->pos();
            m_bPressed = true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const bool pressed = m_bPressed;
        m_bPressed = false;
        const QPoint moved = static_cast<QMouseEvent *>(event)->pos() - m_pressPos;
        // The distance is the sum of the x and y moves: a press at (10, 5) released at (13, 7) has
        // moved 5, a click under Qt's default limit of 10. A longer move counts as a drag and is
        // passed on.
        if (!pressed || moved.manhattanLength() >= QApplication::startDragDistance())
            return false;
        emit signalWidgetClicked(m_strData);
        return true;
    }
    case QEvent::Enter:
        // The pointer is null when the row was made without a button.
        if (m_pButton)
            m_pButton->show();
        return false;
    case QEvent::Leave:
        if (m_pButton)
            m_pButton->hide();
        return false;
    default:
        return false;
    }
}

void DynamicTextWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass does not draw its style sheet background by itself; without this
    // call the white and hover colours would be missing.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
