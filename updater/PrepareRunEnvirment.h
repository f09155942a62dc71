#pragma once

#include <QObject>
#include <QString>

// The first stage's run folder: a copy of the running updater (Qt comes
// from the system) in "<installation>/VyoUpdaterRun" when the installation
// can be written, else in the user's runtime folder (the same name, 0700),
// started there as the second stage, so the installation can be replaced
// while the update runs. Made only after the installation folder passed its
// checks; the object removes an earlier run folder. Main thread only.
class PrepareRunEnvirment : public QObject
{
    Q_OBJECT

public:
    static constexpr int Attempts = 5;

    static PrepareRunEnvirment *instance();

    // True when the copy was made in one of five attempts.
    bool prepare();
    // Sets the option "-call" and starts the copy as the second stage.
    bool startUpdater();
    QString runDir() const { return m_runDir; }

private:
    PrepareRunEnvirment();

    QString m_installPath;
    QString m_runDir;
};
