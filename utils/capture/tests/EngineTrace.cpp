#include "EngineTrace.h"

#include "ProgramRunner.h"
#include "TempHome.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr int kChildTimeoutMs = 60000;
const char kDoneLine[] = "engine-trace scenario done";

} // namespace

int EngineTrace::runChild(int argc, char **argv, Scenario scenario)
{
    if (argc < 3)
        return 2;
    TempHome home;
    QApplication app(argc, argv);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    {
        QSettings settings(folder + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Diagnostics/RenderTrace"), int(VyoImageRenderLog::Full));
    }
    if (VyoImageRenderLog::mode() != VyoImageRenderLog::Full)
        return 3;
    if (!scenario(QString::fromLocal8Bit(argv[2])))
        return 4;
    qInfo("%s", kDoneLine);
    return 0;
}

bool EngineTrace::run(const char *word, const QString &scenario, QList<Submission> &submissions, QString &failure)
{
    ProgramRunner child(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(word), scenario});
    if (!child.start()) {
        failure = QStringLiteral("the child did not start");
        return false;
    }
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0
        || !child.output().contains(QLatin1String(kDoneLine))) {
        failure = QStringLiteral("scenario %1 failed (exit %2):\n%3")
                      .arg(scenario)
                      .arg(child.exitCode())
                      .arg(child.output());
        return false;
    }
    submissions = parse(child.output());
    return true;
}

QList<EngineTrace::Submission> EngineTrace::parse(const QString &output)
{
    static const QRegularExpression line(QStringLiteral(
        "stage=channel\\.submit owner=\\S+ tid=(\\S+) call=(\\d+) scene=(-?\\d+) channel=(-?\\d+) event=(\\S+) "
        "(?:value=(-?\\d+)|size=QSize\\((\\d+), (\\d+)\\) format=(\\d+) stride=\\d+ key=-?\\d+ sampleHash=(\\d+))"));
    QList<Submission> result;
    QHash<QString, int> open;   // thread and call number -> index in result
    for (const QString &text : output.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        const QString key = match.captured(1) + QLatin1Char('/') + match.captured(2);
        const QString event = match.captured(5);
        if (event == QLatin1String("enter")) {
            Submission submission;
            submission.scene = match.captured(3).toInt();
            submission.channel = match.captured(4).toInt();
            open.insert(key, result.size());
            result.append(submission);
            continue;
        }
        if (!open.contains(key))
            continue;
        Submission &submission = result[open.value(key)];
        const bool on = match.captured(6) == QLatin1String("1");
        if (event == QLatin1String("input")) {
            submission.size = QSize(match.captured(7).toInt(), match.captured(8).toInt());
            submission.format = match.captured(9).toInt();
            submission.sampleHash = match.captured(10).toUInt();
        } else if (event == QLatin1String("default")) {
            submission.isDefault = on;
        } else if (event == QLatin1String("changed")) {
            submission.changed = on;
        } else if (event == QLatin1String("sourceError")) {
            submission.sourceError = on;
        } else if (event == QLatin1String("exit")) {
            open.remove(key);
        }
    }
    return result;
}

quint32 EngineTrace::hashOf(const QImage &picture)
{
    return RenderTrace::sampleHash(picture);
}
