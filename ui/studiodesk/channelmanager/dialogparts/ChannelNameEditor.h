#pragma once

#include <QString>

class QLineEdit;

// The in-place name editor of a channel row, in its two states: closed it
// is read-only and disabled and shows the name elided to its width; open it
// is editable and focused and shows the whole name. Input stops at 20
// characters. The row owns it and keeps the look ("state") and the name.
class ChannelNameEditor
{
public:
    // edit becomes the editor; the validator is parented to it.
    explicit ChannelNameEditor(QLineEdit *edit);

    QLineEdit *edit() const { return m_pEdit; }
    bool isOpen() const { return m_bOpen; }
    void open(const QString &name);
    // The flag drops before the focus does, so the focus loss that closing
    // causes never commits a second time.
    void close();
    // Nothing while open, so typed text is never overwritten.
    void showElided(const QString &name);
    // The typed text trimmed; empty for a blank one.
    QString trimmedText() const;
    void setLook(const QString &state, const QString &styleSheet);

private:
    QLineEdit *m_pEdit;
    bool m_bOpen = false;
};
