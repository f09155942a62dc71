#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The about page: the program's name and version and the update check. The
// owner asks the web service (sig_checkUpdate) and hands the answer back.
class CAboutSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CAboutSetWidget(QWidget *parent = nullptr);

    // The service's answer: errorText empty on success; version the newest
    // one; compatible the oldest version still allowed to run.
    void setUpdateAnswer(const QString &errorText, const QString &version, const QString &compatible);
    // True when current is a four-part version below compatible.
    static bool isForcedUpdate(const QString &current, const QString &compatible);

signals:
    void sig_checkUpdate();
    // This version may no longer run: the program ends for the update.
    void sig_updateForceClose();
    void sig_showToastTips(QString text, int iType);

private:
    QLabel *m_pVersionLabel = nullptr;
    QPushButton *m_pCheckButton = nullptr;
};
