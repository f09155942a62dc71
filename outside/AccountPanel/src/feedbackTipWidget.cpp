#include "feedbackTipWidget.h"

#include <QTimer>

feedbackTipWidget *feedbackTipWidget::getInstance()
{
    // Parentless and never deleted before the application object: a tip
    // outlives the windows it is shown over.
    static QPointer<feedbackTipWidget> tip;
    if (!tip)
        tip = new feedbackTipWidget;
    return tip;
}

feedbackTipWidget::feedbackTipWidget()
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_pHideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("feedbackTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMargin(10);
    m_pHideTimer->setSingleShot(true);
    connect(m_pHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void feedbackTipWidget::popupWidget(const QPoint &pos, QWidget *parent, int iconKind, const QString &text, int msec)
{
    Q_UNUSED(parent)
    setStyleSheet(iconKind == 0 ? QStringLiteral("QLabel{background:#33A853; color:#FFFFFF; border-radius:4px;}")
                                : QStringLiteral("QLabel{background:#222222; color:#FFFFFF; border-radius:4px;}"));
    setText(text);
    adjustSize();
    move(pos);
    show();
    raise();
    m_pHideTimer->start(msec);
}
