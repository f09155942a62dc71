#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QSize>
#include <QString>

class QLabel;
class QMovie;

// A busy window as large as the window it covers: a faint grey veil with a
// white rounded box in the middle holding a spinner and one line of text. It
// takes no input of its own; the owner shows, moves and closes it, and it
// deletes itself when closed. The spinner is the studio's resource.
class VYOCOMMONLIB_EXPORT PopupLoadingDlgWithMask : public BaseMoveDialog
{
    Q_OBJECT

public:
    PopupLoadingDlgWithMask(const QSize &dialogSize, const QSize &boxSize, const QString &text,
                            QWidget *parent = nullptr);
    ~PopupLoadingDlgWithMask() override;

    QString text() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Every showing starts the spinner again.
    void showEvent(QShowEvent *event) override;

private:
    void initWidget(QWidget *box);

    QLabel *m_pAnimationLabel = nullptr;
    QMovie *m_pMovie = nullptr;
    const QString m_strText;
};
