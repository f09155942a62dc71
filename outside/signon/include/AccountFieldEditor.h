#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace VyoEngine {
class CoreEngine;
class WebProxyEngine;
}

// An editor of one detail the signed-in user signs in with (the e-mail
// address or the phone number): the value the session holds, a field for
// the new one and the web service's answer in plain words. The text goes to
// the service as typed; a change it accepts is the session's from then on.
// However the window closes it asks for the settings again
// (signal_openSettingsWidget). Deletes itself when closed. GUI thread only.
class AccountFieldEditor : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    struct Field
    {
        QString title;
        QString caption;       // before the current value
        QString placeholder;
        QString changedText;   // told before the window closes
        bool (VyoEngine::WebProxyEngine::*request)(const QString &);
        QString (VyoEngine::CoreEngine::*current)() const;
    };

    // The message the window shows; empty while none.
    QString message() const;

signals:
    void signal_openSettingsWidget();
    // The service holds the new value.
    void signal_changed(QString value);

protected:
    AccountFieldEditor(const Field &field, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

private:
    void save();
    void onAnswer(int networkError, int returnCode, const QString &value, const QString &errorText);
    void showMessage(const QString &text, bool failure);

    const Field m_field;
    VyoEngine::WebProxyEngine *m_pWebProxy = nullptr;
    QLabel *m_pCurrent = nullptr;
    QLineEdit *m_pEdit = nullptr;
    QLabel *m_pMessage = nullptr;
    QPushButton *m_pSave = nullptr;
    bool m_bBusy = false;
};
