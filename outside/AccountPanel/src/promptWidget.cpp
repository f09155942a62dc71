/*
 * Builds a small message panel with a title row, a text and two buttons, and refills the same
 * child widgets for each new message. The constructor creates and wires the children once;
 * showWidget then sets their texts, decides whether the left button is seen and shows the panel
 * only if asked. Button clicks are passed on as signals and leave the panel open, so the receiver
 * has to close it. Closing ends in closeEvent, which reports it through signal_close.
 */
#include "promptWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kPromptWidth = 420;
const int kPromptMinHeight = 210;

} // namespace

promptWidget::promptWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(kPromptWidth, kPromptMinHeight);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_pCloseBtn = new QPushButton(QStringLiteral("x"), this);
    m_pCloseBtn->setObjectName(QStringLiteral("closeButton"));
    m_pContentLabel = new QLabel(this);
    m_pContentLabel->setObjectName(QStringLiteral("contentLabel"));
    // Plain text makes the label show tags as typed, so "<b>x</b>" appears with its tags and not
    // as a bold x.
    m_pContentLabel->setTextFormat(Qt::PlainText);
    m_pContentLabel->setWordWrap(true);
    m_pLeftBtn = new QPushButton(this);
    m_pLeftBtn->setObjectName(QStringLiteral("leftButton"));
    m_pRightBtn = new QPushButton(this);
    m_pRightBtn->setObjectName(QStringLiteral("rightButton"));

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_pTitleLabel, 1);
    titleRow->addWidget(m_pCloseBtn);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_pLeftBtn);
    buttonRow->addWidget(m_pRightBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(m_pContentLabel, 1);
    layout->addLayout(buttonRow);

    connect(m_pLeftBtn, &QPushButton::clicked, this, &promptWidget::leftBtnClicked);
    connect(m_pRightBtn, &QPushButton::clicked, this, &promptWidget::rightBtnClicked);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

void promptWidget::setCloseBtnShow(bool show)
{
    m_pCloseBtn->setVisible(show);
}

void promptWidget::showWidget(const QString &title, const QString &text, const QString &leftBtnText,
                              const QString &rightBtnText, bool showLeftBtn, bool showNow)
{
    setWindowTitle(title);
    m_pTitleLabel->setText(title);
    m_pContentLabel->setText(text);
    m_pLeftBtn->setText(leftBtnText);
    m_pRightBtn->setText(rightBtnText);
    m_pLeftBtn->setVisible(showLeftBtn);
    // Resized only after the texts and the left button's visibility are set, because the layout's
    // size hint depends on them. With showNow false the method stops after this, and a panel that
    // is already visible stays visible.
    adjustSize();
    if (!showNow)
        return;
    show();
    raise();
    activateWindow();
}

QString promptWidget::titleText() const
{
    return m_pTitleLabel->text();
}

// The close button, the window manager and the caller all close through
// here; Qt ignores a close asked for by a receiver of signal_close.
void promptWidget::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit signal_close();
}
