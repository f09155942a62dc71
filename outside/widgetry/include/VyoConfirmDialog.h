#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A frameless confirmation dialog: a title row (title and close button), a
// message and one or two buttons. exec() answers 0 for the confirm button,
// which is what callers test.
class VyoConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    enum ButtonType {
        ConfirmOnly = 0,                // the confirm button alone
        ConfirmAndCancel = 1,           // both buttons; Return confirms
        CautiousConfirmAndCancel = 3,   // both buttons; Return cancels (the question changes or removes something)
    };
    Q_ENUM(ButtonType)

    enum ExecResult {
        ExecConfirm = 0,   // the confirm button
        ExecCancel = 1,    // the cancel button
        ExecClose = 2,     // the close button, Escape, the window closed, forceToExit
    };
    Q_ENUM(ExecResult)

    // buttonType: a ButtonType; an unknown value shows both buttons.
    // showCloseButton: the close button in the title row.
    // applicationModal: blocks every window of the application while open,
    //   otherwise only the parent's window (nothing without a parent).
    // size: the fixed size; an invalid size gives 420 px wide, tall enough for the message.
    // richText: the message is HTML; otherwise it is shown as plain text.
    // Empty button texts become tr("OK") and tr("Cancel").
    VyoConfirmDialog(QWidget *parent, const QString &title, const QString &message,
                     int buttonType = ConfirmAndCancel, bool showCloseButton = true,
                     const QString &confirmText = QString(), const QString &cancelText = QString(),
                     bool applicationModal = true, const QSize &size = QSize(), bool richText = false);

    // Keeps the dialog above other windows; a shown dialog stays shown and a
    // running exec() goes on.
    void setTopMost(bool topMost);

    // Shows the dialog modally; returns an ExecResult.
    int exec() override;

    // Ends a running exec() (it returns ExecClose) or closes a shown dialog;
    // nothing when the dialog is not shown.
    void forceToExit();

    // A column between the message and the buttons for a dialog's own
    // widgets; empty and taking no room until filled. Asking for it lets the
    // dialog grow: it keeps its width, and once the layout has settled its
    // height follows its contents, never below the height it was given.
    QVBoxLayout *contentLayout();

public slots:
    void accept() override;   // as the confirm button
    void reject() override;   // as the close button (Escape and closing the window come here)

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createTitleRow(const QString &title, bool showCloseButton);
    QWidget *createButtonRow(int buttonType, const QString &confirmText, const QString &cancelText);
    void finish(ExecResult result);

    QWidget *m_pTitleRow = nullptr;
    QLabel *m_pMessageLabel = nullptr;
    QVBoxLayout *m_pContentLayout = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    ExecResult m_result = ExecClose;
    bool m_bInExec = false;
    bool m_bGrowsWithContent = false;
    bool m_bDragging = false;
    QPoint m_dragOffset;
};
