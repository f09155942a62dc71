#pragma once

#include "vyocommonlib/vyocommonlib_global.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QSize>
#include <QString>
#include <QVector>

class QCheckBox;
class QEventLoop;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// An application-modal tip on a nine-patch background: title and close
// button, one tip text or four tip lines (the last behind a warning sign), a
// check box and a confirm button. exec waits in a local loop until the dialog
// closes; the dialog deletes itself once the caller is back from exec.
class VYOCOMMONLIB_EXPORT TipsDlgWithCheckbox : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    TipsDlgWithCheckbox(QWidget *parent, const QSize &contentSize, const QString &title, const QString &tip,
                        const QString &checkboxText, const QString &confirmText);
    // The list form shows its lines only when there are exactly four.
    TipsDlgWithCheckbox(QWidget *parent, const QSize &contentSize, const QString &title,
                        const QVector<QString> &tips, const QString &checkboxText, const QString &confirmText);

    void setTitle(const QString &title);
    // The list form has no content label: nothing changes there.
    void setContent(const QString &content);
    void setCheckboxState(bool checked);
    void exec();
    // Ends a running exec and closes the dialog.
    void forceToExit();

    void setVisible(bool visible) override;

signals:
    void closeMsgBox();
    void sig_BtnClicked();
    // Only ever true: the dialog was confirmed with the box ticked.
    void sig_checkboxStateChanged(bool bCheck);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void initWindow(const QSize &contentSize);
    void initControls(const QString &title, const QString &tip, const QString &checkboxText,
                      const QString &confirmText);
    void initControls(const QString &title, const QVector<QString> &tips, const QString &checkboxText,
                      const QString &confirmText);
    QHBoxLayout *createTitleRow(const QString &title, QWidget *parent);
    QHBoxLayout *createBottomRow(const QString &checkboxText, const QString &confirmText, QWidget *parent);
    void exitEventLoop();
    static QString getCheckBoxStyle();
    static void setContentLblStyle(QLabel *label, const QString &text);

    QVBoxLayout *m_pMainLayout = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QEventLoop *m_pEventLoop = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    QCheckBox *m_pCheckBox = nullptr;
    QLabel *m_pContentLabel = nullptr;
    bool m_bChecked = false;
    bool m_bClosed = false;   // closed during exec, deleted once it returns
};
