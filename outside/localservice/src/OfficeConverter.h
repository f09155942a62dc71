#pragma once

#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Converts one text document, e-book or slide show to PDF with LibreOffice's headless
// converter ("soffice" on the PATH) without blocking the event loop: in a
// private temporary folder with a profile of its own, ended after a time
// limit. Reports once, then deletes itself.
class OfficeConverter : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeLimitMs = 120 * 1000;
    using Done = std::function<void(bool converted)>;

    // Whether files of this suffix (lower case) are converted.
    static bool converts(const QString &suffix);
    // The converter on the PATH; empty without one.
    static QString program();

    // Converts input, a file of that suffix, into the PDF file output.
    static void start(const QString &input, const QString &suffix, const QString &output, const Done &done,
                      QObject *parent);

    ~OfficeConverter() override;

private:
    // The launcher hands the work to a child of its own, so the converter
    // runs in a process group of its own and is ended as a group.
    class GroupProcess : public QProcess
    {
    protected:
        void setupChildProcess() override;
    };

    OfficeConverter(const QString &output, const Done &done, QObject *parent);
    void endGroup();
    void begin(const QString &input, const QString &suffix);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void report(bool converted);

    QString m_output;
    Done m_done;
    QTemporaryDir m_work;
    GroupProcess m_process;
    QTimer m_limit;
};
