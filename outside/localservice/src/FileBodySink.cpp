#include "FileBodySink.h"

#include <QtDebug>

namespace {

constexpr int kHeadBytes = 16;

} // namespace

FileBodySink::FileBodySink(const QString &target, qint64 maxBytes, const Finisher &finisher)
    : m_file(std::make_unique<QSaveFile>(target)), m_maxBytes(maxBytes), m_finisher(finisher)
{
    if (!m_file->open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "cannot write" << target << m_file->errorString();
        m_writeFailed = true;
    }
}

FileBodySink::FileBodySink(qint64 maxBytes, const HttpResponse &refusal) : m_maxBytes(maxBytes), m_refusal(refusal)
{
}

std::unique_ptr<FileBodySink> FileBodySink::refusing(const HttpResponse &refusal, qint64 maxBytes)
{
    return std::unique_ptr<FileBodySink>(new FileBodySink(maxBytes, refusal));
}

void FileBodySink::setReadRate(int bytesPerSecond)
{
    m_readRate = qMax(0, bytesPerSecond);
}

void FileBodySink::write(const QByteArray &chunk)
{
    if (m_head.size() < kHeadBytes)
        m_head += chunk.left(kHeadBytes - m_head.size());
    m_size += chunk.size();
    if (!m_file || m_writeFailed)
        return;
    if (m_file->write(chunk) != chunk.size())
        m_writeFailed = true;
}

HttpResponse FileBodySink::finish()
{
    if (!m_file)
        return m_refusal;
    return m_finisher(*this);
}

qint64 FileBodySink::maxBytes() const
{
    return m_maxBytes;
}

int FileBodySink::readRate() const
{
    return m_readRate;
}

qint64 FileBodySink::size() const
{
    return m_size;
}

QByteArray FileBodySink::head() const
{
    return m_head;
}

bool FileBodySink::commit()
{
    if (!m_file || m_writeFailed)
        return false;
    return m_file->commit();
}
