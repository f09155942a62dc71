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
    // one, url its update description; compatible the oldest version still
    // allowed to run. The page says the version is the latest, or offers
    // the newer one (sig_updateOffered).
    void setUpdateAnswer(const QString &errorText, const QString &version, const QString &url,
                         const QString &compatible);
    // True when current is a four-part version below compatible.
    static bool isForcedUpdate(const QString &current, const QString &compatible);

signals:
    void sig_checkUpdate();
    // This version may no longer run: the program ends for the update.
    void sig_updateForceClose();
    // A newer version the user may install now.
    void sig_updateOffered(const QString &version, const QString &url, const QString &compatible);
    void sig_showToastTips(QString text, int iType);

private:
    QLabel *m_pVersionLabel = nullptr;
    QPushButton *m_pCheckButton = nullptr;
};
