/*
 * Switches a line edit between a locked display and open input, with m_bOpen as the state that
 * showElided checks before replacing the text. Construction ends in the closed state, so nothing
 * can be typed until open is called.
 */
#include "ChannelNameEditor.h"

#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVariant>

ChannelNameEditor::ChannelNameEditor(QLineEdit *edit) : m_pEdit(edit)
{
    m_pEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(ChannelSettingFields::titlePattern()), m_pEdit));
    close();
}

void ChannelNameEditor::open(const QString &name)
{
    m_pEdit->setText(name);
    m_bOpen = true;
    m_pEdit->setReadOnly(false);
    m_pEdit->setEnabled(true);
    // Focus comes last because a disabled widget cannot take it.
    m_pEdit->setFocus();
}

void ChannelNameEditor::close()
{
    m_bOpen = false;
    m_pEdit->clearFocus();
    m_pEdit->setReadOnly(true);
    m_pEdit->setEnabled(false);
}

void ChannelNameEditor::showElided(const QString &name)
{
    if (!m_bOpen)
        m_pEdit->setText(m_pEdit->fontMetrics().elidedText(name, Qt::ElideRight, m_pEdit->width()));
}

QString ChannelNameEditor::trimmedText() const
{
    return m_pEdit->text().trimmed();
}

void ChannelNameEditor::setLook(const QString &state, const QString &styleSheet)
{
    // The property goes first: setting the style sheet polishes the edit again, so selectors on
    // "state" match the new value.
    m_pEdit->setProperty("state", state);
    m_pEdit->setStyleSheet(styleSheet);
}
