#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// A file processor's requests and the session's access token: a step notes
// the token it goes out with; a step refused for its token runs again once
// with a new one. A token renewed meanwhile is used at once (the studio asks
// for one renewal in any two seconds and would not answer); otherwise a
// renewal is asked for and waited on. A step refused again after its
// repeat, a failed renewal or no answer in time fails the step. Interface
// thread.
class FileTokenRetry : public QObject
{
    Q_OBJECT

public:
    static constexpr int WaitMs = 30000;

    explicit FileTokenRetry(QObject *parent = nullptr);

    void setWait(int ms) { m_wait.setInterval(ms); }
    // A request step goes out.
    void begin();
    // An answer other than a refused token: a later refusal may be repeated
    // again.
    void answered() { m_repeated = false; }
    // The step was refused for its token.
    void refused();
    // A renewal's result; only a retry that waits for one acts on it.
    void renewalFinished(bool succeeded);
    void stop() { m_wait.stop(); }

signals:
    // Run the step again, with the new token.
    void repeat();
    void failed();

private:
    void repeatStep();

    QTimer m_wait;
    // The session's token when the current step went out.
    QString m_stepToken;
    bool m_repeated = false;
};
