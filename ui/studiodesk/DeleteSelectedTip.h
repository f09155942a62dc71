#pragma once

#include <QWidget>

class QPushButton;

// The "Delete" bubble floated over a selected chunk of the clip editor's
// slider: it hides when the pointer leaves it, and a click on it hides it and
// asks the owner for the real confirmation.
class DeleteSelectedTip : public QWidget
{
    Q_OBJECT

public:
    explicit DeleteSelectedTip(QWidget *parent = nullptr);

signals:
    void sig_toShowConfirmDeleteDlg();

protected:
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *m_pButton = nullptr;
};
