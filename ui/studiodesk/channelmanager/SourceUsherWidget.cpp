/*
 * Lays out a title and a row of cards in a horizontally scrolling area and turns each card's click
 * into a signal of its own. The three init methods depend on each other: initUI makes the scroll
 * area, initContent puts the content with an empty option widget into it, and initOptions fills
 * that widget with cards. Afterwards eventFilter watches the scroll area and its viewport to
 * scroll by wheel and to show the bar only under the pointer.
 */
#include "SourceUsherWidget.h"

#include "studiodesk/channelmanager/strip/StripScrolling.h"
#include "studiodesk/usher/UsherItemWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWheelEvent>

SourceUsherWidget::SourceUsherWidget(QWidget *parent)
    : QWidget(parent)
{
    initUI();
    initContent();
    initOptions();
}

void SourceUsherWidget::initUI()
{
    setObjectName(QStringLiteral("SourceUsherWidget"));
    // The selector names this object, so the rule does not spread to the child widgets.
    setStyleSheet(QStringLiteral("QWidget#%1{background:transparent;}").arg(objectName()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("sourceUsherScroll"));
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea{ border:none; background:transparent; }"));
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setStyleSheet(StripScrolling::thinHorizontalBarStyle());
    // Starts hidden; eventFilter shows the bar when the pointer enters the area.
    m_pScrollArea->horizontalScrollBar()->hide();
    m_pScrollArea->verticalScrollBar()->setEnabled(false);
    m_pScrollArea->installEventFilter(this);
    // Wheel turns reach the viewport first.
    m_pScrollArea->viewport()->installEventFilter(this);
    layout->addWidget(m_pScrollArea);
}

void SourceUsherWidget::initContent()
{
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_pContentWidget = new QWidget;
    m_pContentWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(0, 25, 0, 0);
    layout->setSpacing(14);
    m_pTitleLabel = new QLabel(tr("Add source"), m_pContentWidget);
    m_pTitleLabel->setObjectName(QStringLiteral("sourceUsherTitle"));
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral(
        "QLabel{background: transparent; color: #000000; font-size:14px; font-weight:400; line-height:16px;}"));
    layout->addWidget(m_pTitleLabel);
    m_pOptionWidget = new QWidget(m_pContentWidget);
    m_pOptionWidget->setObjectName(QStringLiteral("optionWidget"));
    m_pOptionWidget->setStyleSheet(QStringLiteral("QWidget#%1{background:transparent;}").arg(m_pOptionWidget->objectName()));
    layout->addWidget(m_pOptionWidget);
    layout->addStretch();
    // Comes after the content has its layout, which the scroll area needs to size the widget.
    m_pScrollArea->setWidget(m_pContentWidget);
}

void SourceUsherWidget::initOptions()
{
    auto *row = new QHBoxLayout(m_pOptionWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Makes a card from an icon file name inside the resource folder, so "file_flag.svg" becomes
    // ":/surface/resources/surface/usher/file_flag.svg". The option widget owns the card; m_cards
    // only lists the cards in display order, with local files at index 0 and cloud files at index
    // 4.
    const auto addCard = [this, row](const char *icon, const QString &title, const QString &subtitle) {
        auto *card = new UsherItemWidget(QStringLiteral("%1/%2").arg(m_strResourceFolder, QLatin1String(icon)), title,
                                         subtitle, m_pOptionWidget);
        row->addWidget(card);
        m_cards.append(card);
        return card;
    };
    connect(addCard("file_flag.svg", tr("Local files"), tr("Image, Video&Doc")), &UsherItemWidget::signalClicked,
            this, &SourceUsherWidget::signalAddLocalFile);
    connect(addCard("screen_flag.svg", tr("Share screen"), tr("Desktop, App")), &UsherItemWidget::signalClicked,
            this, &SourceUsherWidget::signalAddScreenShare);
    connect(addCard("air_flag.svg", tr("Screen mirroring"), tr("Tablet, mobile phone")),
            &UsherItemWidget::signalClicked, this, &SourceUsherWidget::signalAddAirPlay);
    // The camera signal passes on the point that comes with the card's click; the other four drop
    // it.
    connect(addCard("camera_flag.svg", tr("Camera"), tr("Touch up, background")), &UsherItemWidget::signalClicked,
            this, &SourceUsherWidget::signalAddCamera);
    connect(addCard("cloud_flag.svg", tr("Cloud files"), tr("Select from Lumetra drive")),
            &UsherItemWidget::signalClicked, this, &SourceUsherWidget::signalAddCloudFile);
    row->addStretch();
}

bool SourceUsherWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but the scroll area and its viewport is left to the base class.
    if (!m_pScrollArea || (watched != m_pScrollArea && watched != m_pScrollArea->viewport()))
        return QWidget::eventFilter(watched, event);
    QScrollBar *bar = m_pScrollArea->horizontalScrollBar();
    if (event->type() == QEvent::Wheel && bar)
        StripScrolling::scrollByWheel(bar, static_cast<QWheelEvent *>(event));
    else if (event->type() == QEvent::Enter && watched == m_pScrollArea)
        bar->show();
    else if (event->type() == QEvent::Leave && watched == m_pScrollArea)
        bar->hide();
    // The base class returns false, so the watched widgets still get the events handled here.
    return QWidget::eventFilter(watched, event);
}

void SourceUsherWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw this primitive itself for its style sheet background to
    // appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
