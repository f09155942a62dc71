// A fake of a helper program (updater, GPU probe, crash uploader, camera bridge). It writes
// its argument list and environment to $OCUVI_FAKE_RECORD_DIR/<name>.json,
// prints $OCUVI_FAKE_OUTPUT, waits $OCUVI_FAKE_DELAY_MS, then exits with
// $OCUVI_FAKE_EXIT (or crashes when that is "crash").
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QThread>

#include <csignal>
#include <cstdio>

static void writeRecord(const QString &dir, const QString &name, const QStringList &arguments)
{
    QJsonArray args;
    for (const QString &arg : arguments)
        args.append(arg);
    QJsonObject env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &key : system.keys())
        env.insert(key, system.value(key));
    QSaveFile file(dir + '/' + name + ".json");
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(QJsonObject{{"program", name}, {"arguments", args}, {"environment", env}}).toJson());
    file.commit();
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString recordDir = qEnvironmentVariable("OCUVI_FAKE_RECORD_DIR");
    if (!recordDir.isEmpty())
        writeRecord(recordDir, name, app.arguments().mid(1));

    const QByteArray output = qgetenv("OCUVI_FAKE_OUTPUT");
    if (!output.isEmpty()) {
        std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    const int delayMs = qEnvironmentVariableIntValue("OCUVI_FAKE_DELAY_MS");
    if (delayMs > 0)
        QThread::msleep(ulong(delayMs));
    const QByteArray exitText = qgetenv("OCUVI_FAKE_EXIT");
    if (exitText == "crash")
        std::raise(SIGSEGV);
    return exitText.toInt();
}
