#include "UsherItemWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

UsherItemWidget::UsherItemWidget(QString iconPath, QString title, QString subtitle, QWidget *parent)
    : QWidget(parent)
    , m_strIconPath(std::move(iconPath))
    , m_strTitle(std::move(title))
    , m_strSubtitle(std::move(subtitle))
{
    initUI();
}

void UsherItemWidget::initUI()
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("UsherItemWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{border-image:url(:/surface/resources/surface/usher/usheritem_back.png);}")
                      .arg(objectName()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 6, 8);
    layout->setSpacing(0);
    m_pContentWidget = new QWidget(this);
    m_pContentWidget->setObjectName(QStringLiteral("contentWidget"));
    m_pContentWidget->setStyleSheet(
        QStringLiteral("QWidget#%1{border:none; background:transparent; "
                       "image:url(:/surface/resources/surface/usher/usheritem_normal.svg);} \n"
                       "QWidget#%1:hover{border:none; background:transparent; "
                       "image:url(:/surface/resources/surface/usher/usheritem_hover.svg);} ")
            .arg(m_pContentWidget->objectName()));
    m_pContentWidget->setAttribute(Qt::WA_Hover);
    layout->addWidget(m_pContentWidget);

    auto *column = new QVBoxLayout(m_pContentWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    auto *icon = new QLabel(m_pContentWidget);
    icon->setFixedSize(36, 36);
    icon->setStyleSheet(QStringLiteral("QLabel{background:transparent; image:url(%1);}").arg(m_strIconPath));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto *title = new QLabel(m_strTitle, m_pContentWidget);
    title->setObjectName(QStringLiteral("usherTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel{margin-left:2px; background:transparent; font-size:14px; "
                                        "font-weight:Medium; line-height:16px; color:#1F1F22;}"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(2);
    auto *subtitle = new QLabel(m_strSubtitle, m_pContentWidget);
    subtitle->setObjectName(QStringLiteral("usherSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setStyleSheet(QStringLiteral("QLabel{background:transparent; font-size:12px; font-weight:400; "
                                           "line-height:16px; color:#7E8299;}"));
    column->addWidget(subtitle, 0, Qt::AlignHCenter);
    column->addStretch();
}

void UsherItemWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_bPressed && event->button() == Qt::LeftButton) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

// Every release ends a pending press; one moved by the drag distance was a drag.
void UsherItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pending = m_bPressed;
    m_bPressed = false;
    if (!pending || (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit signalClicked(mapToGlobal(QPoint(width() / 2, 0)));
}

void UsherItemWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
