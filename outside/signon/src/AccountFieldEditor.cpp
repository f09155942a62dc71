/*
 * Shows one account detail in a small application-modal dialog, sends the typed replacement to the
 * service and reports the outcome. The Field passed in supplies the texts and two member pointers:
 * one reads the current value from the shared CoreEngine, the other starts the request on the
 * dialog's own WebProxyEngine. save() marks the dialog busy and sends; the engine's signal leads
 * to onAnswer(), which ends the busy state and then either keeps the dialog open with the reason
 * or announces the new value and closes. An accepted close asks for the settings again.
 */
#include "AccountFieldEditor.h"

#include "CoreEngine.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kEditorWidth = 420;
const int kEditorHeight = 250;
const int kEditorBorder = 8;
// Long enough for any text the service takes, short enough to stay a line.
const int kMaxTyped = 320;

} // namespace

AccountFieldEditor::AccountFieldEditor(const Field &field, QWidget *parent)
    : BaseMoveDialogWithBackImage(QString(), kEditorBorder, true, true, parent),
      m_field(field),
      m_pWebProxy(VyoEngine::WebProxyEngine::createInstance(this))
{
    // A closed dialog deletes itself, so a caller that owns it must switch this off, and one that
    // merely watches it needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(field.title);
    setFixedSize(kEditorWidth, kEditorHeight);

    auto *title = new QLabel(field.title, this);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:16px; font-weight:600;}"));
    auto *caption = new QLabel(field.caption, this);
    caption->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:12px;}"));
    // Read once through the member pointer; after that the label changes only when onAnswer()
    // brings an accepted value.
    const QString current = (VyoEngine::CoreEngine::instance()->*field.current)();
    m_pCurrent = new QLabel(current.isEmpty() ? tr("Not set") : current, this);
    m_pCurrent->setObjectName(QStringLiteral("accountFieldCurrent"));
    // QLabel would otherwise guess the format and could render a value containing tags as rich
    // text.
    m_pCurrent->setTextFormat(Qt::PlainText);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("accountFieldEdit"));
    m_pEdit->setPlaceholderText(field.placeholder);
    m_pEdit->setMaxLength(kMaxTyped);
    m_pEdit->setFixedHeight(36);
    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QStringLiteral("accountFieldMessage"));
    m_pMessage->setTextFormat(Qt::PlainText);
    m_pMessage->setWordWrap(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("accountFieldCancelButton"));
    m_pSave = new QPushButton(tr("Save"), this);
    m_pSave->setObjectName(QStringLiteral("accountFieldSaveButton"));
    m_pSave->setDefault(true);

    auto *currentRow = new QHBoxLayout;
    currentRow->addWidget(caption);
    currentRow->addWidget(m_pCurrent, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_pSave);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(title);
    column->addLayout(currentRow);
    column->addWidget(m_pEdit);
    column->addWidget(m_pMessage, 1);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pSave, &QPushButton::clicked, this, &AccountFieldEditor::save);
    connect(m_pEdit, &QLineEdit::returnPressed, this, &AccountFieldEditor::save);
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalAccountDetailChanged, this,
            [this](int networkError, int returnCode, const QString &, const QString &value, const QString &errorText) {
                onAnswer(networkError, returnCode, value, errorText);
            });
}

QString AccountFieldEditor::message() const
{
    return m_pMessage->text();
}

void AccountFieldEditor::closeEvent(QCloseEvent *event)
{
    BaseMoveDialogWithBackImage::closeEvent(event);
    // The base class may ignore the event; then the dialog stays and the settings are not asked
    // for.
    if (event->isAccepted())
        emit signal_openSettingsWidget();
}

// The text goes out as typed, without a local check, so an empty or malformed value comes back as
// a refusal through onAnswer().
void AccountFieldEditor::save()
{
    // Return in the edit and a click on Save both lead here; while an answer is pending, a further
    // call is dropped.
    if (m_bBusy)
        return;
    m_bBusy = true;
    m_pSave->setEnabled(false);
    showMessage(tr("Saving..."), false);
    (m_pWebProxy->*m_field.request)(m_pEdit->text());
}

void AccountFieldEditor::onAnswer(int networkError, int returnCode, const QString &value, const QString &errorText)
{
    m_bBusy = false;
    m_pSave->setEnabled(true);
    // A network error and a refusal by the service share this path: the typed text stays in the
    // edit to be corrected, and Save works again.
    if (networkError != 0 || returnCode != 0) {
        qInfo() << "account detail refused:" << WebProxyError::convertReturnCodeErrorString(networkError, returnCode);
        showMessage(WebProxyError::accountDetailRefusal(networkError, returnCode, errorText), true);
        m_pEdit->setFocus();
        return;
    }
    // The value comes from the answer, not from the edit, and may differ from what was typed, for
    // example by lost surrounding spaces.
    m_pCurrent->setText(value);
    showMessage(m_field.changedText, false);
    // Sent before close(), so listeners have handled the new value when signal_openSettingsWidget
    // follows.
    emit signal_changed(value);
    close();
}

void AccountFieldEditor::showMessage(const QString &text, bool failure)
{
    m_pMessage->setStyleSheet(failure ? QStringLiteral("QLabel{color:#F25555; font-size:12px;}")
                                      : QStringLiteral("QLabel{color:#454A6C; font-size:12px;}"));
    m_pMessage->setText(text);
}
