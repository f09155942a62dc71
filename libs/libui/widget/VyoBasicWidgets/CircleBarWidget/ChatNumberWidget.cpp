#include "ChatNumberWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include <cmath>

ChatNumberWidget::ChatNumberWidget(const QStringList &images, double scale, QWidget *parent)
    : QWidget(parent)
    , m_images(images)
    , m_scale(scale)
    , m_numberLabel(new QLabel)
    , m_background(new QWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const int height = int(std::floor(12 * scale));
    int width = int(std::floor(18 * scale));
    if (width % 2 != 0)
        ++width;
    setFixedSize(width, height);
    m_background->setObjectName(QStringLiteral("BackgroundWidget"));
    m_background->setContentsMargins(0, 0, 0, 0);
    m_background->setFixedSize(width, height);
    m_numberLabel->setAlignment(Qt::AlignCenter);
    auto *inner = new QHBoxLayout(m_background);
    inner->setContentsMargins(0, 0, 0, 1);
    inner->setSpacing(0);
    inner->addWidget(m_numberLabel);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_background);
    setCount(0);
    qDebug() << rect() << scale;
}

QString ChatNumberWidget::text() const
{
    return m_numberLabel->text();
}

void ChatNumberWidget::setCount(int count)
{
    m_count = count;
    m_numberLabel->setText(count < 100 ? QString::number(count) : QStringLiteral("99+"));
    updateStyle();
}

void ChatNumberWidget::updateStyle()
{
    const QString pill = m_count >= 100 ? QStringLiteral("red_dot2.svg")
                       : m_count < 10   ? QStringLiteral("red_dot.svg")
                                        : QStringLiteral("red_dot1.svg");
    // A widget never polished keeps its children's first rules when its sheet
    // changes, so the badge is polished before its first sheet.
    ensurePolished();
    setStyleSheet(QStringLiteral("QWidget#BackgroundWidget{background:transparent;margin:0px;padding:0px;"
                                 "image:url(:/images/CircleBar/%1);}"
                                 "QLabel{background:transparent;font-size:%2px;color:#E2E2E2;}")
                      .arg(pill)
                      .arg(int(std::floor(8 * m_scale))));
    style()->unpolish(m_background);
    style()->polish(m_background);
}

void ChatNumberWidget::setNumberShow(bool show)
{
    m_shown = show;
    setVisible(show);
    if (show)
        raise();
    update();
}
