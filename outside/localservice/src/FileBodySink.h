#pragma once

#include "HttpResponse.h"

#include <QSaveFile>

#include <memory>

// A streamed body written to a temporary file beside its target, which takes
// the target's place only when the whole body arrived and the finisher
// commits it; anything else leaves the target as it was. A refusing sink
// reads and drops the body and answers its refusal at the end, so that the
// sender reads the answer instead of a reset connection.
class FileBodySink : public BodySink
{
public:
    using Finisher = std::function<HttpResponse(FileBodySink &sink)>;

    FileBodySink(const QString &target, qint64 maxBytes, const Finisher &finisher);
    static std::unique_ptr<FileBodySink> refusing(const HttpResponse &refusal, qint64 maxBytes);

    void setReadRate(int bytesPerSecond);

    void write(const QByteArray &chunk) override;
    HttpResponse finish() override;
    qint64 maxBytes() const override;
    int readRate() const override;

    qint64 size() const;
    // The body's first bytes (up to 16).
    QByteArray head() const;
    // Puts the file in place; false when it could not be written.
    bool commit();

private:
    FileBodySink(qint64 maxBytes, const HttpResponse &refusal);

    std::unique_ptr<QSaveFile> m_file;
    qint64 m_maxBytes;
    Finisher m_finisher;
    HttpResponse m_refusal;
    int m_readRate = 0;
    qint64 m_size = 0;
    QByteArray m_head;
    bool m_writeFailed = false;
};
