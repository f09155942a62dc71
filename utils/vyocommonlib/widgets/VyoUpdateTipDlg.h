#pragma once

#include "vyocommonlib/vyocommonlib_global.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The notice of a new version: title, content, a release-notes link, a
// confirm button and, for an optional update, a cancel button. Each answer
// emits its one signal and closes the dialog, which deletes itself. A close
// by any other way (the window system, Escape) counts as the close cross, so
// a forced update cannot be walked past.
class VYOCOMMONLIB_EXPORT VyoUpdateTipDlg : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    VyoUpdateTipDlg(const QSize &size, const QString &backgroundImage, int left, int top, int right, int bottom,
                    QWidget *parent, const QString &confirmText, const QString &cancelText, bool tallContent,
                    bool showCancel);
    ~VyoUpdateTipDlg() override;

    void setTitle(const QString &title);
    void setContentTips(const QString &content);
    void setNewVersionLink(const QString &link);

signals:
    void sig_confirmBtnClicked();
    void sig_cancelBtnClicked();
    void sig_closeMsgBox();
    // The link of setNewVersionLink was clicked.
    void sig_linkActivated(const QString &address);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createTitleRow();
    QWidget *createContentBlock();
    QWidget *createButtonRow(const QString &confirmText, const QString &cancelText, bool showCancel);
    void answer(void (VyoUpdateTipDlg::*signal)());

    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pContentLabel = nullptr;
    QLabel *m_pLinkLabel = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    const bool m_bTallContent;
    bool m_bAnswered = false;
};
