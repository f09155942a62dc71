#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class QLabel;
class QPushButton;

// The prompt before quitting while something would be lost by it: videos
// still uploading (its own message) or a live stream (the owner's text). It
// only asks: each button hides it, says the answer and closes it, which
// deletes it. Application modal, shown without waiting.
class PublishingTipDlgWhenExit : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit PublishingTipDlgWhenExit(QWidget *parent = nullptr);

    // wrap: left and top aligned, words wrapped; otherwise one line, centred vertically.
    void setTipText(const QString &text, bool wrap);

signals:
    void sig_exitApp();
    void sig_cancleExit();

private:
    QWidget *createTitleRow();
    QPushButton *createButton(const QString &text, const char *objectName, const QSize &size, const char *style);
    void answer(void (PublishingTipDlgWhenExit::*signal)());

    QLabel *m_pMessageLabel = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pQuitButton = nullptr;
};
