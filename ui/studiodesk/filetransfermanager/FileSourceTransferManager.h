#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class FileSourceProcessor;

// The process-wide registry of running upload, conversion and download
// pipelines, one per file keyed by the file's MD5 text, so a file shared by
// several channels is transferred once.
class FileSourceTransferManager : public QObject
{
    Q_OBJECT

public:
    static FileSourceTransferManager *getInstance();

    // Whether a pipeline is registered for the file; keys compare exactly.
    bool containsProcessor(const QString &md5) const;

private:
    explicit FileSourceTransferManager(QObject *parent = nullptr);
    Q_DISABLE_COPY(FileSourceTransferManager)

    // Non-owning: the processors are children of the registry.
    QMap<QString, FileSourceProcessor *> m_processors;
};
