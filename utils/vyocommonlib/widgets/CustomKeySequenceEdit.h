#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QKeySequenceEdit>
#include <QSize>
#include <QString>

class QLineEdit;

// Records one key combination: every key press ends the recording at once,
// keeping only the first combination; Backspace clears. Its own placeholder
// text comes back whenever the sequence is empty.
class VYOCOMMONLIB_EXPORT CustomKeySequenceEdit : public QKeySequenceEdit
{
    Q_OBJECT

public:
    CustomKeySequenceEdit(QWidget *parent, const QString &placeholder);
    CustomKeySequenceEdit(const QKeySequence &sequence, QWidget *parent, const QString &placeholder);

    void setKeySequence(const QKeySequence &sequence);
    // Sets the inner edit's placeholder; the one restored on clearing stays.
    void setPlaceHolderText(const QString &text);
    void setEditSize(const QSize &size);
    // Renames the inner edit; the other operations still find it.
    void setCustomObjectName(const QString &name);
    void setNoContextMenu(bool noContextMenu);

public slots:
    void clear();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *innerEdit() const;

    QString m_strPlaceholder;
    QString m_strCustomEditName;
};
