#pragma once

#include "vyocommonlib/vyocommonlib_global.h"
#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QSize>
#include <QString>

class QEventLoop;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A fixed-size frameless dialog with a title row (title, close button, a thin
// line under them) on a content panel that fills it. Shown modelessly, or run
// by exec in a local event loop that every hide ends.
class VYOCOMMONLIB_EXPORT CommonPopupDialog : public BaseMoveDialog
{
    Q_OBJECT

public:
    enum ExecResult {
        ExecNone = -1,   // nothing but a hide ended the run
        ExecConfirm = 0,
        ExecClose = 2,   // the close button
    };

    CommonPopupDialog(QWidget *parent, const QString &title, const QSize &size, bool closeButtonVisible,
                      bool canMove, bool transparentContent, bool modal, bool translucentBackground);

    // Application-modal when true, else modeless.
    void setModal(bool modal);
    // Shows the dialog and waits in a local loop until it hides.
    ExecResult exec();
    void setTitle(const QString &title);
    // Ends a running exec; nothing otherwise.
    void exitEventLoop();

    void setVisible(bool visible) override;

signals:
    void sigClosed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideTitleLine();

private:
    void reSize(const QSize &size);

    QVBoxLayout *m_pMainLayout = nullptr;
    ExecResult m_result = ExecNone;
    QLabel *m_pTitleLabel = nullptr;
    QWidget *m_pContentPanel = nullptr;
    QWidget *m_pTitleLine = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QEventLoop *m_pEventLoop = nullptr;
};
