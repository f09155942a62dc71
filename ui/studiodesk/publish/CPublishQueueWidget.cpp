#include "CPublishQueueWidget.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {
constexpr int kQueueWidth = 402;
constexpr int kQueueFirstHeight = 396;
const char kQueueBackground[] = ":/surface/resources/surface/publish/upload_main.svg";
} // namespace

CPublishQueueWidget::CPublishQueueWidget(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("CPublishQueueWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kQueueWidth);
    resize(kQueueWidth, kQueueFirstHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    m_pEmptyLabel = new QLabel(tr("No videos in the upload queue"), this);
    m_pEmptyLabel->setAlignment(Qt::AlignCenter);
    m_pEmptyLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#8A8F99; font-size:13px;}"));
    layout->addWidget(m_pEmptyLabel);
}

void CPublishQueueWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QSvgRenderer background(QString::fromLatin1(kQueueBackground));
    background.render(&painter, rect());
}

void CPublishQueueWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible() && event->oldSize().isValid() && event->oldSize() != event->size())
        emit sigRefresh();
}
