/*
 * Lays out a caption with a red asterisk, a line edit and an error line, and turns finished edits
 * into a stored value. Typing passes the validator and clears the error; finishing the edit runs
 * acceptText, which updates the value text() returns. Until then text() still gives the previous
 * value.
 */
#include "WebCamInputWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

WebCamInputWidget::WebCamInputWidget(QString caption, QString placeholder, QString pattern, QWidget *parent)
    : QWidget(parent)
    , m_strCaption(std::move(caption))
    , m_strPlaceholder(std::move(placeholder))
    , m_strPattern(std::move(pattern))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    // The caption parameter was moved from in the initialiser list, so the label reads the member.
    auto *caption_ = new QLabel(m_strCaption, this);
    caption_->setFixedHeight(18);
    caption_->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#111111; font-size:13px;}"));
    auto *required = new QLabel(QStringLiteral("*"), this);
    required->setFixedHeight(18);
    required->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#FF4B4B; font-size:13px;}"));
    header->addWidget(caption_);
    header->addWidget(required);
    header->addStretch();
    layout->addLayout(header);
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("inputEdit"));
    m_pLineEdit->setFixedSize(400, 32);
    m_pLineEdit->setPlaceholderText(m_strPlaceholder);
    m_pLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // The pattern has to match the whole text. With a validator set, Return emits editingFinished
    // only for acceptable input, so a half-typed value does not reach acceptText that way.
    m_pLineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(m_strPattern), m_pLineEdit));
    m_pLineEdit->setStyleSheet(QStringLiteral("QLineEdit{background:#FFFFFF; border:1px solid #DFDFDF;"
                                              " border-radius:4px; padding-left:12px; color:#111111;"
                                              " font-size:13px;}"));
    layout->addWidget(m_pLineEdit);
    m_pErrorLabel = new QLabel(this);
    m_pErrorLabel->setFixedHeight(17);
    m_pErrorLabel->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#FF4B4B; font-size:12px;}"));
    layout->addWidget(m_pErrorLabel);
    // Any change of the text clears the error, including setText in acceptText, so an error must
    // be set after the text.
    connect(m_pLineEdit, &QLineEdit::textChanged, m_pErrorLabel, &QLabel::clear);
    connect(m_pLineEdit, &QLineEdit::editingFinished, this, &WebCamInputWidget::acceptText);
}

void WebCamInputWidget::setErrorText(const QString &text)
{
    m_pErrorLabel->setText(text);
}

QString WebCamInputWidget::errorText() const
{
    return m_pErrorLabel->text();
}

// The field keeps showing what was typed; the value is the trimmed text.
void WebCamInputWidget::acceptText()
{
    // After Return the field still has focus; dropping it can emit editingFinished again and run
    // this function nested, with the same result.
    m_pLineEdit->clearFocus();
    const QString trimmed = m_pLineEdit->text().trimmed();
    // "  cam1 " is stored as "cam1"; emptying the field afterwards and leaving it puts "cam1"
    // back.
    if (trimmed.isEmpty())
        m_pLineEdit->setText(m_strText);
    else
        m_strText = trimmed;
}
