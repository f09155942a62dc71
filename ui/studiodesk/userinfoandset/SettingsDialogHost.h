#pragma once

#include "SettingsDataManager.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class NewSettingsDialog;
class QWidget;

// Keeps the studio's one settings dialog: made on the first request (the
// owner connects it on dialogCreated), filled from the stored settings and
// shown, only raised while visible, hidden and shown with the main window,
// and forgotten once the user closes it. Main thread only.
class SettingsDialogHost : public QObject
{
    Q_OBJECT

public:
    struct RunState
    {
        QVector<int> failedHotkeys;
        bool recording = false;
        bool streaming = false;
        bool recorderRunning = false;
    };

    explicit SettingsDialogHost(QWidget *dialogParent);

    NewSettingsDialog *dialog() const { return m_pDialog; }
    void open(const RunState &state);
    // The main window was shown (true) or minimised (false).
    void setVisibleWithMainWindow(bool visible);
    void close();

signals:
    void dialogCreated(NewSettingsDialog *dialog);

private:
    void fill(const RunState &state);

    QWidget *m_pDialogParent = nullptr;
    QPointer<NewSettingsDialog> m_pDialog;
    bool m_bHiddenWithMainWindow = false;
};
