/*
 * Shows one shared notice window that hides itself after a set time. The static functions all work
 * on the single instance: they fill it, and either show it at once or leave that to the caller.
 * Filling only prepares the countdown; the show event starts it, or filling does when the notice
 * is already on screen. Because text, buttons and timer are shared, a new notice replaces the one
 * before it.
 */
#include "feedbackTipWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const char kSuccessStyle[] = "QLabel{background:#2DB46B; border-radius:8px; min-width:16px; max-width:16px;"
                             " min-height:16px; max-height:16px;}";
const char kErrorStyle[] = "QLabel{background:#FF4F42; border-radius:8px; min-width:16px; max-width:16px;"
                           " min-height:16px; max-height:16px;}";

} // namespace

feedbackTipWidget::feedbackTipWidget()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("feedbackTipWidget"));
    // A plain QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#feedbackTipWidget{background:#1F1F22; border-radius:6px;}"
                                 "QLabel#tipText{color:#FFFFFF; font-size:14px;}"
                                 "QPushButton#tryAgainButton{color:#4F8BFF; border:none; font-size:14px;}"
                                 "QPushButton#closeButton{color:#FFFFFF; border:none; font-size:14px;}"));
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("tipIcon"));
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("tipText"));
    m_pTextLabel->setTextFormat(Qt::PlainText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(8);
    layout->addWidget(m_pIconLabel);
    layout->addWidget(m_pTextLabel);
    m_pTryButton = new QPushButton(this);
    m_pTryButton->setObjectName(QStringLiteral("tryAgainButton"));
    m_pTryButton->setCursor(Qt::PointingHandCursor);
    m_pCloseButton = new QPushButton(QStringLiteral("\u2715"), this);
    m_pCloseButton->setObjectName(QStringLiteral("closeButton"));
    m_pCloseButton->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_pTryButton);
    layout->addWidget(m_pCloseButton);
    connect(m_pTryButton, &QPushButton::clicked, this, &feedbackTipWidget::sig_tryAgainClicked);
    connect(m_pCloseButton, &QPushButton::clicked, this, &QWidget::hide);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

feedbackTipWidget *feedbackTipWidget::getInstance()
{
    // QPointer turns null if the widget is destroyed, so a later call makes a new one and no
    // dangling pointer is used.
    static QPointer<feedbackTipWidget> instance;
    if (!instance)
        instance = new feedbackTipWidget;
    return instance;
}

void feedbackTipWidget::popupWidget(const QPoint &pos, QWidget *parent, icon_type type, const QString &text,
                                    int msec)
{
    // Filling comes before show(), because the show event starts the timer with the interval set
    // there.
    popupWidgetNeedManualShow(parent, type, text, msec);
    feedbackTipWidget *tip = getInstance();
    tip->move(pos);
    tip->show();
    tip->raise();
}

// The notice is a window of its own: the parent only names the caller.
void feedbackTipWidget::popupWidgetNeedManualShow(QWidget *parent, icon_type type, const QString &text, int msec)
{
    Q_UNUSED(parent)
    getInstance()->fill(type, text, msec);
}

void feedbackTipWidget::popupWidgetWithCloseAndTryBtn(QWidget *parent, icon_type type, const QString &text,
                                                      const QString &buttonText, int msec)
{
    Q_UNUSED(parent)
    getInstance()->fill(type, text, msec, buttonText);
}

void feedbackTipWidget::hideText()
{
    getInstance()->hide();
}

QString feedbackTipWidget::text() const
{
    return m_pTextLabel->text();
}

// Without a try-again text the notice has neither button.
void feedbackTipWidget::fill(icon_type type, const QString &text, int msec, const QString &tryText)
{
    m_iconType = type;
    m_pIconLabel->setStyleSheet(QLatin1String(type == ICON_ERROR ? kErrorStyle : kSuccessStyle));
    m_pTextLabel->setText(text);
    m_pTryButton->setText(tryText);
    m_pTryButton->setVisible(!tryText.isEmpty());
    m_pCloseButton->setVisible(!tryText.isEmpty());
    // Ends the countdown of the previous notice, which could otherwise hide the new text too
    // early.
    m_hideTimer.stop();
    m_hideTimer.setInterval(qMax(0, msec));
    // Only a notice with buttons can stay. With a button text and msec 0 it waits for a button;
    // without one, msec 0 hides it as soon as the event loop runs the timer.
    m_bStays = !tryText.isEmpty() && msec <= 0;
    // Fits the window to the new text now, so a caller that places it by its size gets the final
    // one.
    adjustSize();
    // A notice that replaces one still shown gets no show event: its time
    // starts here.
    if (isVisible() && !m_bStays)
        m_hideTimer.start();
}

void feedbackTipWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A notice that stays ignores clicks on its body, leaving its buttons to act.
    if (!m_bStays)
        hide();
}

void feedbackTipWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // start() also restarts a running timer, so the full time counts from this showing.
    if (!m_bStays)
        m_hideTimer.start();
}
