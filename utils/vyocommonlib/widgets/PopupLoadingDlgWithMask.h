#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QSize>
#include <QString>

// A busy window as large as the window it covers: a faint grey veil with a
// white rounded box in the middle holding one line of text. It takes no input
// of its own; the owner shows, moves and closes it, and it deletes itself
// when closed.
class VYOCOMMONLIB_EXPORT PopupLoadingDlgWithMask : public BaseMoveDialog
{
    Q_OBJECT

public:
    PopupLoadingDlgWithMask(const QSize &dialogSize, const QSize &boxSize, const QString &text,
                            QWidget *parent = nullptr);

    QString text() const { return m_strText; }
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QSize m_boxSize;
    const QString m_strText;
};
