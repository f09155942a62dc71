#include "ArrowTipWidget.h"

#include "BackgroundArrowDecoration.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ArrowTipWidget::ArrowTipWidget(Qt::ArrowType arrow, QWidget *parent, int width)
    : QWidget(parent)
    , m_arrow(arrow)
    , m_width(width)
    , m_decoration(new BackgroundArrowDecoration(this, arrow, true))
{
    initUI();
}

void ArrowTipWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 26, 30, 20);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_contentLabel);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    m_sureButton = new QPushButton(this);
    m_sureButton->setFixedSize(68, 24);
    row->addWidget(m_sureButton);
    layout->addSpacing(4);
    layout->addLayout(row);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral(
        "QWidget{background:transparent;border:none;margin:0px;padding:0px;}"
        "QPushButton{background-color: #009265;border-radius: 4px;border: 1px solid rgba(255,255,255,0.4);"
        "font-size: 12px;color:#CEEAE2;}"
        "QPushButton:hover{background-color: #009265;border-radius: 4px;border: 1px solid rgba(255,255,255,0.8);"
        "font-size: 12px;color:#FFFFFF;}"
        "QLabel{border:none;font-size: 14px;color:#FFFFFF;}"));
    connect(m_sureButton, &QPushButton::clicked, this, [this] {
        hide();
        emit signalSureBtnClicked();
    });
    setFixedWidth(m_width);
    m_contentLabel->setFixedWidth(m_width - 60);
}

void ArrowTipWidget::setContentText(const QString &text)
{
    m_contentLabel->setText(text);
    m_contentLabel->adjustSize();
    adjustSize();
}

void ArrowTipWidget::setButtonText(const QString &text)
{
    m_sureButton->setText(text);
}
