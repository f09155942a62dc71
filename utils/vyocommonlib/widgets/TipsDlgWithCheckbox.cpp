#include "widgets/TipsDlgWithCheckbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kBackground[] = ":/surface/resources/surface/common/dialog_bg.png";
const char kWarningPicture[] = ":/surface/resources/surface/camerasetting/warning.png";
const int kMinimumHeight = 210;
const int kMaximumHeight = 648;
const int kTipLineCount = 4;

const char kTitleStyle[] = "QLabel \n{ \n background: transparent; font-size: 16px;\n font-weight: Medium; \n"
                           " color: #1F1F22; \n}";
const char kCloseStyle[] =
    "QPushButton {background: transparent;border-image:url(:/surface/resources/surface/common/close.png);}\n"
    "QPushButton:hover {background: transparent;"
    "border-image:url(:/surface/resources/surface/common/close_hover.png);}";
const char kContentStyle[] = "QLabel \n{ \n background: transparent;font-size: 14px;\n font-weight: Normal; \n"
                             " line-height:30px; \n color: #78797B; \nqproperty-wordWrap: true;\ntext-align: left; \n}";
const char kLineStyle[] = "QLabel \n{ \n background: transparent;font-size: 14px;\n font-weight: Normal; \n"
                          " color: #78797B; \nqproperty-wordWrap: true;\ntext-align: left; \n}";
const char kCheckBoxStyle[] =
    "QCheckBox\n{ \n  color:#000000; \n  font-size:14px ; \n}\nQCheckBox::indicator \n{ \n  width:18px; \n"
    "  height:18px; \n} \nQCheckBox::indicator:unchecked \n{ \n"
    "  border-image:url(:/resources/common_icons/uncheck.png); \n} \nQCheckBox::indicator:checked \n{\n"
    "  border-image:url(:/resources/common_icons/check.png); \n}";
const char kConfirmStyle[] =
    "QPushButton \n{\n  background-color:#4257FF; \n  border-radius:4px; \n  font-size: 14px ; \n"
    "  color:#FFFFFF; padding-left: 10px;padding-right:10px;\n}QPushButton:hover{\n  background-color:#6778FF; \n"
    "  border-radius:4px; \n  font-size: 14px ; \n  color:#FFFFFF; padding-left: 10px;padding-right:10px;\n}\n"
    "QPushButton:pressed{\n  background-color:#3B4EE5; \n  border-radius:4px; \n  font-size: 14px ; \n"
    "  color:#FFFFFF; padding-left: 10px;padding-right:10px;\n}\n";

} // namespace

TipsDlgWithCheckbox::TipsDlgWithCheckbox(QWidget *parent, const QSize &contentSize, const QString &title,
                                         const QString &tip, const QString &checkboxText,
                                         const QString &confirmText)
    : BaseMoveDialogWithBackImage(QLatin1String(kBackground), 17, 14, 19, 22, true, true, parent)
{
    initWindow(contentSize);
    initControls(title, tip, checkboxText, confirmText);
}

TipsDlgWithCheckbox::TipsDlgWithCheckbox(QWidget *parent, const QSize &contentSize, const QString &title,
                                         const QVector<QString> &tips, const QString &checkboxText,
                                         const QString &confirmText)
    : BaseMoveDialogWithBackImage(QLatin1String(kBackground), 17, 14, 19, 22, true, true, parent)
{
    initWindow(contentSize);
    initControls(title, tips, checkboxText, confirmText);
}

void TipsDlgWithCheckbox::initWindow(const QSize &contentSize)
{
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    raise();
    // The width stays fixed; the height may vary within the band.
    setFixedSize(contentSize.width() + 20, contentSize.height() + 23);
    setMinimumHeight(kMinimumHeight);
    setMaximumHeight(kMaximumHeight);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(33, 30, 35, 34);
    m_pMainLayout->setSpacing(0);
}

QHBoxLayout *TipsDlgWithCheckbox::createTitleRow(const QString &title, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pTitleLabel = new QLabel(title, parent);
    m_pTitleLabel->setScaledContents(true);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QLatin1String(kTitleStyle));
    m_pCloseButton = new QPushButton(parent);
    m_pCloseButton->setFixedSize(20, 20);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    m_pCloseButton->setCursor(Qt::PointingHandCursor);
    m_pCloseButton->setStyleSheet(QLatin1String(kCloseStyle));
    m_pCloseButton->setVisible(true);
    connect(m_pCloseButton, &QPushButton::clicked, this, [this] {
        exitEventLoop();
        close();
        emit closeMsgBox();
    });
    row->addWidget(m_pTitleLabel);
    row->addStretch();
    row->addWidget(m_pCloseButton);
    return row;
}

QHBoxLayout *TipsDlgWithCheckbox::createBottomRow(const QString &checkboxText, const QString &confirmText,
                                                  QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pCheckBox = new QCheckBox(checkboxText, parent);
    m_pCheckBox->setStyleSheet(getCheckBoxStyle());
    m_pCheckBox->setCheckable(true);
    m_pCheckBox->setChecked(false);
    connect(m_pCheckBox, &QCheckBox::clicked, this, [this](bool checked) { m_bChecked = checked; });

    m_pConfirmButton = new QPushButton(confirmText, parent);
    m_pConfirmButton->setFixedSize(88, 36);
    m_pConfirmButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pConfirmButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_pConfirmButton->setFocusPolicy(Qt::NoFocus);
    m_pConfirmButton->setCursor(Qt::PointingHandCursor);
    m_pConfirmButton->setStyleSheet(QLatin1String(kConfirmStyle));
    connect(m_pConfirmButton, &QPushButton::clicked, this, [this] {
        exitEventLoop();
        close();
        if (m_bChecked)
            emit sig_checkboxStateChanged(true);
        emit sig_BtnClicked();
    });
    row->addWidget(m_pCheckBox);
    row->addWidget(m_pConfirmButton);
    return row;
}

void TipsDlgWithCheckbox::initControls(const QString &title, const QString &tip, const QString &checkboxText,
                                       const QString &confirmText)
{
    m_pMainLayout->addLayout(createTitleRow(title, this));

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 8, 0, 0);
    content->setSpacing(0);
    m_pContentLabel = new QLabel(tip, this);
    m_pContentLabel->setFixedHeight(78);
    m_pContentLabel->setAlignment(Qt::AlignLeft);
    m_pContentLabel->setStyleSheet(QLatin1String(kContentStyle));
    content->addWidget(m_pContentLabel);
    m_pMainLayout->addLayout(content);

    m_pMainLayout->addStretch();
    m_pMainLayout->addLayout(createBottomRow(checkboxText, confirmText, this));
}

void TipsDlgWithCheckbox::initControls(const QString &title, const QVector<QString> &tips,
                                       const QString &checkboxText, const QString &confirmText)
{
    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(20);
    titleBar->setLayout(createTitleRow(title, titleBar));
    m_pMainLayout->addWidget(titleBar);

    auto *content = new QWidget(this);
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 12, 0, 0);
    lines->setSpacing(0);
    if (tips.size() == kTipLineCount) {
        for (int i = 0; i < kTipLineCount - 1; ++i) {
            auto *line = new QLabel(content);
            setContentLblStyle(line, tips.at(i));
            lines->addWidget(line);
        }
        auto *warningRow = new QHBoxLayout;
        warningRow->setContentsMargins(0, 0, 0, 0);
        warningRow->setSpacing(0);
        auto *signColumn = new QVBoxLayout;
        signColumn->setContentsMargins(0, 3, 0, 0);
        signColumn->setSpacing(0);
        auto *sign = new QLabel(content);
        sign->setFixedSize(13, 14);
        sign->setPixmap(QPixmap(QLatin1String(kWarningPicture)));
        signColumn->addWidget(sign);
        signColumn->addStretch();
        auto *warning = new QLabel(tips.at(kTipLineCount - 1), content);
        warning->setFixedHeight(40);
        warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        warning->setStyleSheet(QLatin1String(kLineStyle));
        warningRow->addLayout(signColumn);
        warningRow->addWidget(warning);
        lines->addLayout(warningRow);
    } else {
        qWarning() << "TipsDlgWithCheckbox: expected" << kTipLineCount << "tip lines, got" << tips.size();
    }
    m_pMainLayout->addWidget(content);

    m_pMainLayout->addStretch();
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(36);
    bottom->setLayout(createBottomRow(checkboxText, confirmText, bottom));
    m_pMainLayout->addWidget(bottom);
}

void TipsDlgWithCheckbox::setTitle(const QString &title)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setText(title);
}

void TipsDlgWithCheckbox::setContent(const QString &content)
{
    if (m_pContentLabel)
        m_pContentLabel->setText(content);
}

void TipsDlgWithCheckbox::setCheckboxState(bool checked)
{
    if (!m_pCheckBox)
        return;
    m_pCheckBox->setChecked(checked);
    m_bChecked = checked;
}

// A close inside the loop would delete the dialog before the loop returns:
// the deletion waits until exec is back with its caller.
void TipsDlgWithCheckbox::exec()
{
    if (m_pEventLoop) {
        qWarning() << "TipsDlgWithCheckbox::exec while already running";
        return;
    }
    m_bClosed = false;
    setAttribute(Qt::WA_DeleteOnClose, false);
    show();
    QEventLoop loop;
    m_pEventLoop = &loop;
    const QPointer<TipsDlgWithCheckbox> self(this);
    loop.exec(QEventLoop::AllEvents);
    if (!self)
        return;
    m_pEventLoop = nullptr;
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (m_bClosed)
        deleteLater();
}

void TipsDlgWithCheckbox::closeEvent(QCloseEvent *event)
{
    BaseMoveDialogWithBackImage::closeEvent(event);
    m_bClosed = event->isAccepted();
}

void TipsDlgWithCheckbox::forceToExit()
{
    exitEventLoop();
    close();
}

void TipsDlgWithCheckbox::setVisible(bool visible)
{
    BaseMoveDialogWithBackImage::setVisible(visible);
    if (!visible)
        exitEventLoop();
}

void TipsDlgWithCheckbox::exitEventLoop()
{
    if (!m_pEventLoop)
        return;
    m_pEventLoop->exit(0);
    m_pEventLoop = nullptr;
}

QString TipsDlgWithCheckbox::getCheckBoxStyle()
{
    return QLatin1String(kCheckBoxStyle);
}

void TipsDlgWithCheckbox::setContentLblStyle(QLabel *label, const QString &text)
{
    if (!label)
        return;
    label->setFixedHeight(26);
    label->setAlignment(Qt::AlignLeft);
    label->setStyleSheet(QLatin1String(kLineStyle));
    label->setText(text);
}
