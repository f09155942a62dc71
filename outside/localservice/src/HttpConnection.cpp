#include "HttpConnection.h"

#include "ServiceCode.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

namespace {

bool isTokenChar(char c)
{
    static const QByteArray extra("!#$%&'*+-.^_`|~");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || extra.contains(c);
}

bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

bool isVisibleAscii(const QByteArray &text)
{
    for (char c : text) {
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpHandler &handler, const StreamHandler &streams,
                               QObject *parent)
    : QObject(parent), m_socket(socket), m_handler(handler), m_streams(streams)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // A client that never finishes its request must not hold the connection.
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        reject(408, CodeBadRequest, QStringLiteral("request not completed in time"));
    });
    m_idleTimer.start(IdleTimeoutMs);
}

void HttpConnection::dropIdle()
{
    m_idleTimer.stop();
    m_socket->disconnect(this);
    m_socket->abort();
    deleteLater();
}

void HttpConnection::onReadyRead()
{
    if (m_stage == Stage::Answered) {
        m_socket->readAll();
        return;
    }
    if (m_sink) {
        streamBody();
        return;
    }
    m_buffer += m_socket->readAll();
    if (m_stage == Stage::Head && !takeHead())
        return;
    if (m_stage == Stage::Body && m_buffer.size() >= m_contentLength)
        finishRequest();
}

// Parses the request line and headers once they are complete; false while
// they are not (or when the request was rejected).
bool HttpConnection::takeHead()
{
    const int end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0 || end > MaxHeaderBytes) {
        if (m_buffer.size() > MaxHeaderBytes)
            reject(431, CodeHeaderTooLarge, QStringLiteral("request header too large"));
        return false;
    }
    // Every line keeps its "\r\n"; the split leaves one empty piece at the end.
    QList<QByteArray> lines = m_buffer.left(end + 2).split('\n');
    lines.removeLast();
    m_buffer.remove(0, end + 4);
    if (!parseRequestLine(lines.first())) {
        reject(400, CodeBadRequest, QStringLiteral("malformed request line"));
        return false;
    }
    for (int i = 1; i < lines.size(); ++i) {
        if (!parseHeaderLine(lines.at(i))) {
            reject(400, CodeBadRequest, QStringLiteral("malformed header"));
            return false;
        }
    }
    if (m_upgrades && m_request.headers.contains("upgrade") && m_upgrades(m_request, m_socket)) {
        // The socket has a new owner: this connection lets go of it and ends.
        m_socket->disconnect(this);
        m_socket->setParent(nullptr);
        m_socket = nullptr;
        m_idleTimer.stop();
        m_stage = Stage::Answered;
        deleteLater();
        return false;
    }
    if (m_request.headers.contains("transfer-encoding")) {
        reject(501, CodeNotImplemented, QStringLiteral("transfer encodings are not supported"));
        return false;
    }
    if (m_streams)
        m_sink = m_streams(m_request);
    if (!applyContentLength())
        return false;
    m_stage = Stage::Body;
    if (m_sink) {
        streamBody();
        return false;
    }
    return true;
}

bool HttpConnection::parseRequestLine(const QByteArray &rawLine)
{
    if (!rawLine.endsWith('\r'))
        return false;
    const QList<QByteArray> parts = rawLine.chopped(1).split(' ');
    if (parts.size() != 3 || !isToken(parts.at(0)))
        return false;
    const QByteArray &target = parts.at(1);
    const QByteArray &version = parts.at(2);
    if (!target.startsWith('/') || !isVisibleAscii(target))
        return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return false;
    const int question = target.indexOf('?');
    const QString path = QUrl::fromPercentEncoding(target.left(question < 0 ? target.size() : question));
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    m_request.method = parts.at(0);
    m_request.path = path;
    m_request.query = question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1));
    return true;
}

bool HttpConnection::parseHeaderLine(const QByteArray &rawLine)
{
    if (!rawLine.endsWith('\r'))
        return false;
    const QByteArray line = rawLine.chopped(1);
    const int colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    const QByteArray name = line.left(colon).toLower();
    if (!isToken(name))
        return false;
    const QByteArray value = line.mid(colon + 1).trimmed();
    const QByteArray previous = m_request.headers.value(name);
    m_request.headers.insert(name, previous.isEmpty() ? value : previous + ", " + value);
    return true;
}

bool HttpConnection::applyContentLength()
{
    if (!m_request.headers.contains("content-length")) {
        if (!m_sink)
            return true;
        reject(411, CodeBadRequest, QStringLiteral("a streamed body needs a Content-Length"));
        return false;
    }
    const QByteArray text = m_request.header("content-length");
    bool numeric = !text.isEmpty() && text.size() <= 18;
    for (char c : text)
        numeric = numeric && c >= '0' && c <= '9';
    if (!numeric) {
        reject(400, CodeBadRequest, QStringLiteral("malformed Content-Length"));
        return false;
    }
    m_contentLength = text.toLongLong();
    if (m_contentLength > (m_sink ? m_sink->maxBytes() : MaxBodyBytes)) {
        reject(413, CodeBodyTooLarge, QStringLiteral("request body too large"));
        return false;
    }
    return true;
}

void HttpConnection::finishRequest()
{
    m_request.body = m_buffer.left(m_contentLength);
    m_buffer.clear();
    m_stage = Stage::Answered;
    m_idleTimer.stop();
    const HttpResponse response = m_handler(m_request);
    if (response.deferred) {
        awaitDeferred(response.deferred);
        return;
    }
    if (response.delayMs <= 0) {
        deliver(response);
        return;
    }
    QTimer::singleShot(response.delayMs, this, [this, response] { deliver(response); });
}

// Hands what has arrived of the body to the sink (the part read with the head
// first), at the sink's pace: unread data stays in the socket, whose small
// read buffer holds the sender back.
void HttpConnection::streamBody()
{
    const qint64 before = m_streamed;
    const int rate = m_sink->readRate();
    if (rate > 0 && !m_paceTimer.isActive()) {
        m_socket->setReadBufferSize(qMax(1, rate / 10));
        m_paceTimer.setInterval(PaceIntervalMs);
        connect(&m_paceTimer, &QTimer::timeout, this, [this, rate] {
            m_readBudget = qMin<qint64>(m_readBudget + qMax(1, rate * PaceIntervalMs / 1000), rate);
            onReadyRead();
        });
        m_paceTimer.start();
    }
    if (!m_buffer.isEmpty()) {
        const QByteArray first = m_buffer.left(m_contentLength);
        m_buffer.clear();
        m_streamed += first.size();
        m_sink->write(first);
    }
    while (m_streamed < m_contentLength) {
        qint64 wanted = m_contentLength - m_streamed;
        if (rate > 0)
            wanted = qMin(wanted, m_readBudget);
        const QByteArray chunk = m_socket->read(qMin<qint64>(wanted, 1024 * 1024));
        if (chunk.isEmpty())
            break;
        m_readBudget -= rate > 0 ? chunk.size() : 0;
        m_streamed += chunk.size();
        m_sink->write(chunk);
    }
    if (m_streamed >= m_contentLength) {
        finishStream();
        return;
    }
    if (m_streamed > before || before == 0)
        m_idleTimer.start(StallTimeoutMs);
}

void HttpConnection::finishStream()
{
    m_paceTimer.stop();
    m_stage = Stage::Answered;
    m_idleTimer.stop();
    const HttpResponse response = m_sink->finish();
    m_sink.reset();
    deliver(response);
}

HttpConnection::~HttpConnection()
{
    if (m_answerDescriptor >= 0)
        ::close(m_answerDescriptor);
}

void HttpConnection::awaitDeferred(const std::shared_ptr<DeferredAnswer> &deferred)
{
    m_answerDescriptor = ::dup(int(m_socket->socketDescriptor()));
    disconnect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_answerDescriptor < 0)
            deleteLater();
    });
    QTimer::singleShot(DeferredWaitMs, this, [this] {
        if (m_answerDescriptor < 0)
            return;
        log(QStringLiteral("no answer in time"));
        m_socket->abort();
        deleteLater();
    });
    QPointer<HttpConnection> self(this);
    deferred->setDeliver([self](const HttpResponse &answer) {
        if (!self)
            return;
        if (answer.delayMs <= 0)
            self->deliver(answer);
        else
            QTimer::singleShot(answer.delayMs, self, [self, answer] { self->deliver(answer); });
    });
}

void HttpConnection::deliverAfterClose(const HttpResponse &response)
{
    log(QString::number(response.status) + (response.logNote.isEmpty() ? QString() : ' ' + response.logNote));
    const QByteArray bytes = response.serialize();
    ::send(m_answerDescriptor, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(m_answerDescriptor, SHUT_WR);
    ::close(m_answerDescriptor);
    m_answerDescriptor = -1;
    deleteLater();
}

void HttpConnection::deliver(const HttpResponse &response)
{
    if (m_answerDescriptor >= 0 && m_socket->state() != QAbstractSocket::ConnectedState) {
        deliverAfterClose(response);
        return;
    }
    if (m_answerDescriptor >= 0) {
        ::close(m_answerDescriptor);
        m_answerDescriptor = -1;
    }
    if (response.drop) {
        log(QStringLiteral("dropped"));
        m_socket->abort();
        deleteLater();
        return;
    }
    QString outcome = QString::number(response.status);
    if (!response.logNote.isEmpty())
        outcome += ' ' + response.logNote;
    HttpResponse answer = response;
    answer.headOnly = answer.headOnly || m_request.method == "HEAD";
    if (!answer.headOnly && !answer.filePath.isEmpty() && !openFileBody(answer)) {
        log(QStringLiteral("dropped (the file cannot be read)"));
        m_socket->abort();
        deleteLater();
        return;
    }
    log(outcome);
    // Connected first: writing and flushing may already report bytes written.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::onBytesWritten);
    // Over TLS the encrypted bytes leave after the plain ones were taken.
    if (auto *secure = qobject_cast<QSslSocket *>(m_socket))
        connect(secure, &QSslSocket::encryptedBytesWritten, this, &HttpConnection::onBytesWritten);
    // The client is expected to close once the answer is out; one that does
    // not, or stops reading it, is cut off.
    m_lingerTimer.setSingleShot(true);
    connect(&m_lingerTimer, &QTimer::timeout, this, [this] {
        m_socket->abort();
        deleteLater();
    });
    m_socket->write(answer.serialize());
    pumpFile();
    // Out at once: a client that half-closed after its request is seen as
    // gone at the next read, which would drop an answer still buffered.
    m_socket->flush();
    m_lingerTimer.start(LingerMs);
    closeWhenWrittenSoon();
}

bool HttpConnection::openFileBody(const HttpResponse &response)
{
    m_file = std::make_unique<QFile>(response.filePath);
    if (!m_file->open(QIODevice::ReadOnly) || !m_file->seek(response.fileOffset))
        return false;
    m_fileRemaining = response.fileLength;
    return true;
}

void HttpConnection::onBytesWritten()
{
    m_lingerTimer.start(LingerMs);
    pumpFile();
    closeWhenWrittenSoon();
}

// On the next turn: a TLS socket reports bytes written before it moved their
// encrypted form on, so what is still pending shows only afterwards.
void HttpConnection::closeWhenWrittenSoon()
{
    QMetaObject::invokeMethod(this, &HttpConnection::closeWhenWritten, Qt::QueuedConnection);
}

// Keeps at most a window of the file in the socket's buffers.
void HttpConnection::pumpFile()
{
    while (m_fileRemaining > 0 && pendingBytes() < FileWindowBytes) {
        const QByteArray chunk = m_file->read(qMin<qint64>(m_fileRemaining, 256 * 1024));
        if (chunk.isEmpty()) {
            // The file shrank while it was sent: the answer cannot be whole.
            m_fileRemaining = 0;
            m_socket->abort();
            deleteLater();
            return;
        }
        m_fileRemaining -= chunk.size();
        m_socket->write(chunk);
    }
}

qint64 HttpConnection::pendingBytes() const
{
    const auto *secure = qobject_cast<const QSslSocket *>(m_socket);
    return m_socket->bytesToWrite() + (secure ? secure->encryptedBytesToWrite() : 0);
}

// Half-closes once the answer is out and goes on reading until the client
// closes: closing with unread input would reset the connection and could
// destroy the answer before the client read it (a rejected oversize request).
void HttpConnection::closeWhenWritten()
{
    if (m_halfClosed || m_fileRemaining > 0 || pendingBytes() > 0)
        return;
    m_halfClosed = true;
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor >= 0)
        ::shutdown(int(descriptor), SHUT_WR);
}

void HttpConnection::reject(int status, int code, const QString &message)
{
    m_stage = Stage::Answered;
    m_idleTimer.stop();
    deliver(HttpResponse::failure(status, code, message));
}

void HttpConnection::log(const QString &outcome) const
{
    const QString method = m_request.method.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(m_request.method);
    const QString path = m_request.path.isEmpty() ? QStringLiteral("-") : m_request.path;
    qInfo().noquote() << method << path << outcome;
}
