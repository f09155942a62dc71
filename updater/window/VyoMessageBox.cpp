#include "VyoMessageBox.h"

#include "ShadowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <map>

// Outside any namespace, as the resources' registration functions are.
static void registerUpdaterResources()
{
    Q_INIT_RESOURCE(updaterwindow);
    Q_INIT_RESOURCE(updaterartwork);
}

namespace Updater {

void VyoMessageBox::ensureResources()
{
    static const bool registered = [] {
        registerUpdaterResources();
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

struct ButtonName
{
    QDialogButtonBox::StandardButton button;
    const char *objectName;
    const char *text;
};

// In increasing order of value, as the buttons are added.
const ButtonName kButtons[] = {
    {QDialogButtonBox::Ok, "btnOk", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "OK")},
    {QDialogButtonBox::Save, "btnSave", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Save")},
    {QDialogButtonBox::SaveAll, "btnSaveAll", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "SaveAll")},
    {QDialogButtonBox::Open, "btnOpen", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Open")},
    {QDialogButtonBox::Yes, "btnYes", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Yes")},
    {QDialogButtonBox::YesToAll, "btnYesToAll", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "YesToAll")},
    {QDialogButtonBox::No, "btnNo", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "No")},
    {QDialogButtonBox::NoToAll, "btnNoToAll", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "NoToAll")},
    {QDialogButtonBox::Abort, "btnAbort", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Abort")},
    {QDialogButtonBox::Retry, "btnRetry", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Retry")},
    {QDialogButtonBox::Ignore, "btnIgnore", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Ignore")},
    {QDialogButtonBox::Close, "btnClose", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Close")},
    {QDialogButtonBox::Cancel, "btnCancel", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Cancel")},
    {QDialogButtonBox::Discard, "btnDiscard", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Discard")},
    {QDialogButtonBox::Help, "btnHelp", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Help")},
    {QDialogButtonBox::Apply, "btnApply", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Apply")},
    {QDialogButtonBox::Reset, "btnReset", QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "Reset")},
    {QDialogButtonBox::RestoreDefaults, "btnRestoreDefaults",
     QT_TRANSLATE_NOOP("Updater::VyoMessageBox", "RestoreDefaults")},
};

// The translated texts, made once at the first box that needs them.
const std::map<QDialogButtonBox::StandardButton, QString> &buttonTexts()
{
    static const std::map<QDialogButtonBox::StandardButton, QString> texts = [] {
        std::map<QDialogButtonBox::StandardButton, QString> made;
        for (const ButtonName &entry : kButtons)
            made.emplace(entry.button, QCoreApplication::translate("Updater::VyoMessageBox", entry.text));
        return made;
    }();
    return texts;
}

constexpr int kMessageWidth = 300;

} // namespace

VyoMessageBox::VyoMessageBox(QWidget *parent, const QString &title, const QString &text,
                             QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton)
    : QDialog(parent),
      m_titleBar(new QWidget(this)),
      m_titleLabel(new QLabel(m_titleBar)),
      m_closeButton(new QPushButton(m_titleBar)),
      m_centralWidget(new QWidget(this)),
      m_messageLabel(new QLabel(m_centralWidget)),
      m_buttonBox(new QDialogButtonBox(m_centralWidget))
{
    ensureResources();
    m_titleBar->setObjectName(QStringLiteral("vyo_msgbox_titleBar"));
    m_titleLabel->setObjectName(QStringLiteral("vyo_msgbox_titleLabel"));
    m_closeButton->setObjectName(QStringLiteral("vyo_msgbox_btnClose"));
    m_centralWidget->setObjectName(QStringLiteral("vyo_msgbox_centralWidget"));
    m_messageLabel->setObjectName(QStringLiteral("vyo_msgbox_messageLabel"));
    m_buttonBox->setObjectName(QStringLiteral("vyo_msgbox_buttonBox"));

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(title);

    m_titleLabel->setText(title);
    m_closeButton->setFixedSize(16, 16);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/images/common/close_normal.svg")));
    m_closeButton->setIconSize(QSize(16, 16));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);

    addButtons(buttons, defaultButton);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &VyoMessageBox::onButtonClicked);

    m_messageLabel->installEventFilter(this);
    m_messageLabel->setOpenExternalLinks(true);
    m_messageLabel->setText(text);

    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
    setButtonTexts();
}

void VyoMessageBox::addButtons(QDialogButtonBox::StandardButtons buttons,
                               QDialogButtonBox::StandardButton defaultButton)
{
    m_buttonBox->setCenterButtons(false);
    if (buttons == QDialogButtonBox::NoButton) {
        m_buttonBox->hide();
        return;
    }
    for (const ButtonName &entry : kButtons) {
        if (!buttons.testFlag(entry.button))
            continue;
        QPushButton *button = m_buttonBox->addButton(entry.button);
        button->setObjectName(QLatin1String(entry.objectName));
        // The style's standard icons are no part of the look.
        button->setIcon(QIcon());
        const bool chosen = defaultButton == QDialogButtonBox::NoButton
                                ? m_buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole
                                : entry.button == defaultButton;
        if (!m_defaultButton && chosen && m_buttonBox->buttons().contains(button)) {
            button->setDefault(true);
            m_defaultButton = button;
        }
    }
}

void VyoMessageBox::setButtonTexts()
{
    const auto &texts = buttonTexts();
    for (QAbstractButton *button : m_buttonBox->buttons()) {
        const auto text = texts.find(m_buttonBox->standardButton(button));
        if (text != texts.end())
            button->setText(text->second);
    }
}

QString VyoMessageBox::styleSheetPath(int product)
{
    return product == 3 ? QStringLiteral(":/qss/lumetracam/qss/lumetra_msg.qss") : QString();
}

void VyoMessageBox::loadTheme(int product)
{
    QFile sheet(styleSheetPath(product));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(15, 0, 20, 0);
    titleLayout->addWidget(m_titleLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addStretch();
    titleLayout->addWidget(m_closeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_titleBar->setFixedHeight(32);

    auto *centralLayout = new QVBoxLayout(m_centralWidget);
    centralLayout->setSpacing(15);
    centralLayout->setContentsMargins(25, 10, 25, 16);
    centralLayout->addWidget(m_messageLabel);
    centralLayout->addWidget(m_buttonBox);
    if (QLayout *buttons = m_buttonBox->layout())
        buttons->setSpacing(16);

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("vyo_msgbox_contentWidget"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_titleBar);
    contentLayout->addWidget(m_centralWidget);

    auto *boxLayout = new QVBoxLayout(this);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(ShadowFrame::Width, ShadowFrame::Width, ShadowFrame::Width, ShadowFrame::Width);
    boxLayout->addWidget(content);
}

QDialogButtonBox::StandardButton VyoMessageBox::standardButton(QAbstractButton *button) const
{
    return m_buttonBox->standardButton(button);
}

void VyoMessageBox::onButtonClicked(QAbstractButton *button)
{
    m_clickedButton = button;
    done(int(standardButton(button)));
}

bool VyoMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_messageLabel && event->type() == QEvent::FontChange) {
        m_messageLabel->setWordWrap(true);
        m_messageLabel->setFixedWidth(kMessageWidth);
    }
    return QDialog::eventFilter(watched, event);
}

void VyoMessageBox::mousePressEvent(QMouseEvent *event)
{
    if (m_titleBar->rect().contains(m_titleBar->mapFrom(this, event->pos()))) {
        m_pressPosition = event->pos();
        m_dragging = true;
    }
    QDialog::mousePressEvent(event);
}

void VyoMessageBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void VyoMessageBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(pos() + event->pos() - m_pressPosition);
    QDialog::mouseMoveEvent(event);
}

void VyoMessageBox::keyPressEvent(QKeyEvent *)
{
}

void VyoMessageBox::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    ShadowFrame::paint(this);
}

void VyoMessageBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setButtonTexts();
        return;
    }
    QDialog::changeEvent(event);
}

} // namespace Updater
