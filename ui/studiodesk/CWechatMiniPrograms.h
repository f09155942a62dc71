#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class QLabel;
class QVBoxLayout;

// The invitation to the studio's WeChat mini program: a title, a line of
// explanation and a QR code. One panel a process, made on first use beside
// its anchor (the publish queue), which its close button brings back. It
// hides when it loses activation. Main thread.
class CWechatMiniPrograms : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit CWechatMiniPrograms(QWidget *parent = nullptr);

    // The one panel, moved to the anchor's top-left corner; made with the
    // first anchor as its parent, which it keeps.
    static CWechatMiniPrograms *panelAt(QWidget *anchor);
    // What the QR code holds: the services file's mini-program address, or
    // the service's web site; empty when neither is an allowed address.
    static QString codeAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTitleRow();
    QWidget *buildContent();

    QVBoxLayout *m_pMainLayout = nullptr;
};
