#include "ShadowPopupWidget.h"

#include "CustomComboxItem.h"

#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

ShadowPopupWidget::ShadowPopupWidget(const QString &background, int left, int top, int right, int bottom, int shadow,
                                     QWidget *parent)
    : BaseMoveDialogWithBackImage(background, left + shadow, top + shadow, right + shadow, bottom + shadow, false,
                                  true, parent)
    , m_iLeft(left)
    , m_iTop(top)
    , m_iRight(right)
    , m_iBottom(bottom)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    initUI();
}

ShadowPopupWidget::ShadowPopupWidget(const QString &background, int margin, int rowHeight, QWidget *parent)
    : BaseMoveDialogWithBackImage(background, 2 * margin, 2 * margin, 2 * margin, 2 * margin, false, true, parent)
    , m_iLeft(margin)
    , m_iTop(margin)
    , m_iRight(margin)
    , m_iBottom(margin)
    , m_iRowHeight(rowHeight)
    , m_iInnerMargin(margin)
    , m_bSmallStyle(true)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    initSmallStyleUI();
}

void ShadowPopupWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_iLeft, m_iTop, m_iRight, m_iBottom);
    layout->setSpacing(0);
    buildScrollArea(4);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:#FFFFFF; border:none; border-radius:4px; }"));
    m_pContent->setStyleSheet(QStringLiteral("QWidget{background: transparent; border:none; border-radius:4px; }"));
    layout->addWidget(m_pScrollArea);
}

void ShadowPopupWidget::initSmallStyleUI()
{
    const int m = m_iInnerMargin;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m, m, m, m);
    layout->setSpacing(0);
    buildScrollArea(m);
    m_pScrollArea->setObjectName(QStringLiteral("ScrollArea"));
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea#%1{background:#FFFFFF; border:none; border-radius:%2px; }")
                                     .arg(m_pScrollArea->objectName())
                                     .arg(m));
    m_pContent->setObjectName(QStringLiteral("ScrollContentWidget"));
    m_pContent->setStyleSheet(QStringLiteral("QWidget#%1{background: transparent; border:none; border-radius:%2px; }")
                                  .arg(m_pContent->objectName())
                                  .arg(m));
    layout->addWidget(m_pScrollArea);
}

void ShadowPopupWidget::buildScrollArea(int contentMargin)
{
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->verticalScrollBar()->setStyleSheet(scrollBarStyle());
    m_pScrollArea->verticalScrollBar()->hide();
    m_pContent = new QWidget;
    m_pContentLayout = new QVBoxLayout(m_pContent);
    m_pContentLayout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    m_pContentLayout->setSpacing(0);
    m_pScrollArea->setWidget(m_pContent);
}

void ShadowPopupWidget::addItem(CustomComboxItem *item)
{
    if (!m_pContentLayout)
        return;
    item->setIndex(m_items.size());
    connect(item, &CustomComboxItem::signalClickItem, this, &ShadowPopupWidget::currentIndexChanged);
    m_pContentLayout->addWidget(item);
    m_items.append(item);
    updateHeight();
}

void ShadowPopupWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    if (m_iCurrentIndex >= 0 && m_iCurrentIndex < m_items.size())
        m_items[m_iCurrentIndex]->setSelected(false);
    m_items[index]->setSelected(true);
    m_iCurrentIndex = index;
}

QString ShadowPopupWidget::currentText() const
{
    if (m_iCurrentIndex < 0 || m_iCurrentIndex >= m_items.size())
        return QString();
    return m_items[m_iCurrentIndex]->text();
}

void ShadowPopupWidget::clear()
{
    while (QLayoutItem *item = m_pContentLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_items.clear();
    updateHeight();
}

void ShadowPopupWidget::setItemData(int index, const QVariant &data)
{
    if (index >= 0 && index < m_items.size())
        m_items[index]->setData(data);
}

QVariant ShadowPopupWidget::itemData(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QVariant();
    return m_items[index]->data();
}

void ShadowPopupWidget::updateHeight()
{
    const int edge = m_bSmallStyle ? m_iInnerMargin : 8;
    const int rows = qMin(int(m_items.size()), m_iMaxVisibleRows);
    const int listHeight = edge + edge + rows * m_iRowHeight;
    m_pScrollArea->setFixedHeight(listHeight);
    setFixedHeight(listHeight + m_iTop + m_iBottom);
}

void ShadowPopupWidget::resizeEvent(QResizeEvent *event)
{
    if (m_pScrollArea && m_pContent) {
        m_pScrollArea->setFixedWidth(width() - m_iLeft - m_iRight);
        m_pContent->setFixedWidth(m_pScrollArea->width());
    }
    BaseMoveDialogWithBackImage::resizeEvent(event);
}

void ShadowPopupWidget::hideEvent(QHideEvent *event)
{
    BaseMoveDialogWithBackImage::hideEvent(event);
    for (CustomComboxItem *item : qAsConst(m_items))
        item->setHovered(false);
}

QString ShadowPopupWidget::scrollBarStyle()
{
    return QStringLiteral(
        "QScrollBar:vertical { \nborder: none; \nbackground: transparent; \nwidth: 6px; \nmargin: 0px 0 0px 0; \n}\n"
        "QScrollBar::handle:vertical { \nbackground: #797979; \nmin-height: 30px; \nborder-radius: 3px; \nborder: none; \n} \n"
        "QScrollBar::add-line:vertical { \nborder: 0px solid; \nbackground: none; \nheight: 0px; \n"
        "subcontrol-position: bottom; \nsubcontrol-origin: margin; \n} \n"
        "QScrollBar::sub-line:vertical { \nborder: 0px solid; \nbackground: none; \nheight: 0px; \n"
        "subcontrol-position: top; \nsubcontrol-origin: margin; \n}\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { \nbackground: none; \nwidth: 0px; \nheight: 0px; \n}");
}
