#include "StarterTaskTipWidget.h"

#include "SettingsDataManager.h"
#include "studiodesk/startertask/StarterTaskManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

StarterTaskTipWidget::StarterTaskTipWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const bool chinese = StarterTaskManager::isChineseLanguage(SettingsDataManager::Instance()->getLanguage());
    m_strImagePath = QStringLiteral("%1/%2.png").arg(m_strResDir, chinese ? QStringLiteral("startertip_cn")
                                                                          : QStringLiteral("startertip_en"));
    setFixedSize(chinese ? QSize(163, 57) : QSize(206, 57));
    setObjectName(QStringLiteral("StarterTaskTipWidget"));
    setStyleSheet(QStringLiteral("QWidget#%1{background:transparent; image:url(%2);}").arg(objectName(), m_strImagePath));
    setCursor(Qt::PointingHandCursor);
}

void StarterTaskTipWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bPressed) {
        m_bPressed = true;
        m_pressPos = event->pos();
    }
    event->accept();
}

void StarterTaskTipWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_bPressed && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    m_bPressed = false;
    if (!click) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    emit signalShowGuianceWidget();
    close();
}

void StarterTaskTipWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
