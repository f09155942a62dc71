#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QImage;

// What the sources hand to the engine, read back from the engine's own trace
// of sendChannelFrame ("channel.submit"). The trace is switched once per
// process, so each traced scenario runs in a child process of the test
// program (a child mode, OCUVI_TEST_CHILD_MODE) that turns it on first.
class EngineTrace
{
public:
    struct Submission
    {
        int scene = 0;
        int channel = 0;
        QSize size;
        int format = 0;
        quint32 sampleHash = 0;
        bool isDefault = false;
        bool changed = false;
        bool sourceError = false;
    };
    using Scenario = bool (*)(const QString &name);

    // Child side, argv: program, child word, scenario name. Turns the trace
    // on in a throw-away home and runs the scenario; 0 when it ran.
    static int runChild(int argc, char **argv, Scenario scenario);
    // Parent side: runs the scenario in the child mode `word`; the
    // submissions in call order, or false with the child's output in failure.
    static bool run(const char *word, const QString &scenario, QList<Submission> &submissions, QString &failure);

    static QList<Submission> parse(const QString &output);
    static quint32 hashOf(const QImage &picture);
};
