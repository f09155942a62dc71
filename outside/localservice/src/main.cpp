// ocuvi-localservice: the loopback stand-in of the vendor's web service.

#include "AccountStore.h"
#include "LocalService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

// Everything goes to stdout, one flushed line at a time, so a parent that
// reads a pipe sees each line as it happens.
void printMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const char *prefix = "";
    if (type == QtWarningMsg)
        prefix = "warning: ";
    else if (type == QtCriticalMsg || type == QtFatalMsg)
        prefix = "error: ";
    std::fprintf(stdout, "%s%s\n", prefix, message.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Ocuvi/localservice");
}

int addAccount(const QString &dataDir, const QString &email)
{
    QTextStream input(stdin);
    QString password = input.readLine();
    if (password.endsWith('\r'))
        password.chop(1);
    AccountStore store(dataDir);
    quint64 userId = 0;
    QString error;
    if (!store.addAccount(email, password, &userId, &error)) {
        qCritical().noquote() << error;
        return 1;
    }
    qInfo().noquote() << "account" << email.trimmed() << "ready, user id" << userId;
    return 0;
}

bool writePortFile(const QString &path, quint16 port)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(port) + '\n') > 0 && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ocuvi-localservice"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OCUVI_VERSION));
    qInstallMessageHandler(printMessage);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback stand-in of the Ocuvi web service (127.0.0.1 only)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the chosen port to this file."), QStringLiteral("FILE"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of accounts.json and upgrade.json."),
                                        QStringLiteral("DIR"), defaultDataDir());
    const QCommandLineOption addAccountOption(QStringLiteral("add-account"),
                                              QStringLiteral("Create or reset an account; the password is read from "
                                                             "one line of standard input. Then exit."),
                                              QStringLiteral("EMAIL"));
    const QCommandLineOption testControlOption(QStringLiteral("test-control"),
                                               QStringLiteral("Serve the /_local/ routes (scripted answers, request "
                                                              "record). Tests only."));
    const QCommandLineOption tlsPortOption(QStringLiteral("tls-port"),
                                           QStringLiteral("Also listen for https on this port (0 picks a free one); "
                                                          "needs --tls-certificate and --tls-key."),
                                           QStringLiteral("N"));
    const QCommandLineOption tlsCertificateOption(QStringLiteral("tls-certificate"),
                                                  QStringLiteral("PEM certificate of the https listener."),
                                                  QStringLiteral("FILE"));
    const QCommandLineOption tlsKeyOption(QStringLiteral("tls-key"),
                                          QStringLiteral("PEM private key (EC or RSA) of the https listener."),
                                          QStringLiteral("FILE"));
    parser.addOptions({portOption, portFileOption, dataOption, addAccountOption, testControlOption, tlsPortOption,
                       tlsCertificateOption, tlsKeyOption});
    parser.process(app);

    const QString dataDir = QDir(parser.value(dataOption)).absolutePath();
    if (parser.isSet(addAccountOption))
        return addAccount(dataDir, parser.value(addAccountOption));

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        qCritical().noquote() << "--port takes a number from 0 to 65535";
        return 2;
    }

    LocalService service(dataDir, parser.isSet(testControlOption));
    QString error;
    if (!service.start(quint16(port), &error)) {
        qCritical().noquote() << "cannot listen on 127.0.0.1:" + QString::number(port) << error;
        return 1;
    }
    if (parser.isSet(portFileOption) && !writePortFile(parser.value(portFileOption), service.port())) {
        qCritical().noquote() << "cannot write the port file" << parser.value(portFileOption);
        return 1;
    }
    qInfo().noquote() << QStringLiteral("listening on 127.0.0.1:%1").arg(service.port());
    if (parser.isSet(tlsPortOption)) {
        const uint tlsPort = parser.value(tlsPortOption).toUInt(&portOk);
        if (!portOk || tlsPort > 65535 || !parser.isSet(tlsCertificateOption) || !parser.isSet(tlsKeyOption)) {
            qCritical().noquote() << "--tls-port takes a number from 0 to 65535 and needs --tls-certificate and --tls-key";
            return 2;
        }
        if (!service.startTls(quint16(tlsPort), parser.value(tlsCertificateOption), parser.value(tlsKeyOption), &error)) {
            qCritical().noquote() << "cannot listen for https on 127.0.0.1:" + QString::number(tlsPort) << error;
            return 1;
        }
        qInfo().noquote() << QStringLiteral("https listening on 127.0.0.1:%1").arg(service.tlsPort());
    }
    return app.exec();
}
