/*
 * Builds a titled text field with a message line below it and, for secrets, an eye button inside
 * the field. The field filters typing by pattern and length but raises no message itself: the
 * owner reads text(), judges it and calls setErrorText(), and the next change of the text clears
 * that message.
 */
#include "LiveConfigInputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LiveConfigInputWidget::LiveConfigInputWidget(const QString &title, const QString &placeholder, const QString &pattern,
                                             QWidget *parent, bool password)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setFixedHeight(18);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setStyleSheet(QStringLiteral("QLabel{font-size:13px; color:#111111;}"));
    layout->addWidget(titleLabel);

    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setFixedSize(400, 32);
    m_pLineEdit->setPlaceholderText(placeholder);
    m_pLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pLineEdit->setMaxLength(MaxLength);
    m_pLineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_pLineEdit));
    // The 42 pixels on the right of a secret field keep the text clear of the eye button: 12
    // margin, 18 button, 12 gap.
    m_pLineEdit->setStyleSheet(QStringLiteral("QLineEdit{ background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px; "
                                              "font-size:13px; color:#111111; padding-left: 12px; padding-right:%1px;}")
                                   .arg(password ? 42 : 12));
    // Setting a different text from code clears the message as well; setting the same text emits
    // no change and leaves it.
    connect(m_pLineEdit, &QLineEdit::textChanged, this, [this] { m_pErrorLabel->clear(); });
    // Return gives up the focus, but only once the text satisfies the validator.
    connect(m_pLineEdit, &QLineEdit::editingFinished, m_pLineEdit, &QWidget::clearFocus);
    layout->addWidget(m_pLineEdit);
    if (password) {
        m_pLineEdit->setEchoMode(QLineEdit::Password);
        m_pEyeBtn = new QPushButton(m_pLineEdit);
        m_pEyeBtn->setObjectName(QStringLiteral("eyeBtn"));
        m_pEyeBtn->setFixedSize(18, 18);
        m_pEyeBtn->setCheckable(true);
        m_pEyeBtn->setCursor(Qt::PointingHandCursor);
        m_pEyeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent; image:url(:/images/show_password.svg);}"
                                                "QPushButton:checked{image:url(:/images/hide_password.svg);}"));
        // The button is a child of the field and in no layout, so it is placed by hand at (370,
        // 7), centred in the height of 32.
        m_pEyeBtn->move(400 - 30, (32 - 18) / 2);
        connect(m_pEyeBtn, &QPushButton::toggled, this, [this](bool shown) {
            m_pLineEdit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        });
    }

    m_pErrorLabel = new QLabel(this);
    // The fixed height keeps the space while there is no message, so the rows below don't jump
    // when one appears.
    m_pErrorLabel->setFixedHeight(17);
    m_pErrorLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pErrorLabel->setStyleSheet(QStringLiteral("QLabel{font-size:12px; color:#FF4B4B;}"));
    layout->addWidget(m_pErrorLabel);
}

QString LiveConfigInputWidget::text()
{
    // Read afresh from the field, since typing doesn't update m_strValue.
    m_strValue = m_pLineEdit->text();
    return m_strValue;
}

void LiveConfigInputWidget::setText(const QString &text)
{
    m_strValue = text;
    m_pLineEdit->setText(text);
}

void LiveConfigInputWidget::setErrorText(const QString &text)
{
    m_pErrorLabel->setText(text);
}

QString LiveConfigInputWidget::errorText() const
{
    return m_pErrorLabel->text();
}

QLineEdit *LiveConfigInputWidget::lineEdit() const
{
    return m_pLineEdit;
}
