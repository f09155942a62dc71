/*
 * Takes an upload through three steps: a streamed put stores the bytes under a new key,
 * registration turns that key into a file record, and the conversion step settles the file's
 * state. Clients then poll the state and fetch the information once it is converted. A queue feeds
 * one conversion at a time, and the end of each starts the next. The store's records are shared by
 * all steps, and the handlers reach them with the user id that the access token gave.
 */
#include "DiskRoutes.h"

#include "AccountStore.h"
#include "CloudDrivePage.h"
#include "FileBodySink.h"
#include "OfficeConverter.h"
#include "RouteTable.h"
#include "ServiceCode.h"
#include "TestControl.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtDebug>

namespace {

const QString kObjectPath = QStringLiteral("/api/v1/disk/object");
const int kMaxNameChars = 255;
// Names both the converter's output file and the path in the file's information; the two must
// agree for the PDF to be found.
const QString kConvertedPdf = QStringLiteral("document.pdf");

HttpResponse diskNoAccess()
{
    // Shared by the plain routes and the streamed put, so both refuse in the same words.
    return HttpResponse::failure(401, CodeNoAccess, QStringLiteral("missing, unknown or expired access token"));
}

HttpResponse diskNotFound(const QString &what)
{
    return HttpResponse::failure(404, CodeNotFound, QStringLiteral("no such %1").arg(what));
}

// A name is only ever shown back, never used as a path; it must still be
// one plain line of text.
bool isUsableName(const QString &name)
{
    // The length is counted in UTF-16 units, and exactly 255 still passes.
    if (name.isEmpty() || name.size() > kMaxNameChars)
        return false;
    for (const QChar c : name) {
        // Tabs and line breaks are control characters, so this check is what keeps the name to one
        // line.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

DiskRoutes::DiskRoutes(const QString &dataDir, AccountStore *accounts, TestControl *control)
    : m_store(dataDir), m_accounts(accounts), m_control(control)
{
}

void DiskRoutes::addRoutes(RouteTable *routes)
{
    // The object put is not registered here, because streamFor picks it out by method and path.
    addSignedIn(routes, "POST", QStringLiteral("/api/v1/disk/file"), &DiskRoutes::registerFile);
    addSignedIn(routes, "GET", QStringLiteral("/api/v1/disk/file/state"), &DiskRoutes::fileState);
    addSignedIn(routes, "GET", QStringLiteral("/api/v1/disk/file/info"), &DiskRoutes::fileInfo);
    addSignedIn(routes, "GET", QStringLiteral("/api/v1/disk/file/list"), &DiskRoutes::fileList);
    addSignedIn(routes, "GET", QStringLiteral("/api/v1/disk/file/download"), &DiskRoutes::fileDownload);
    // The pages take the session from the studio's web channel, not from the address.
    routes->add("GET", QStringLiteral("/client/cloud/ocuvi/"),
                [](const HttpRequest &) { return HttpResponse::page(CloudDrivePage::listPage()); });
    // A classroom's drive lists the same files.
    routes->add("GET", QStringLiteral("/client/cloud/resource/room"),
                [](const HttpRequest &) { return HttpResponse::page(CloudDrivePage::listPage()); });
    routes->add("GET", QStringLiteral("/client/cloud/ocuvi/help"),
                [](const HttpRequest &) { return HttpResponse::page(CloudDrivePage::helpPage()); });
}

void DiskRoutes::addSignedIn(RouteTable *routes, const QByteArray &method, const QString &path, Handler handler)
{
    // The handlers run only with a non-zero user, so none of them checks the token again. The
    // lambda keeps this object's address, which must therefore stay valid for as long as the route
    // can be called.
    routes->add(method, path, [this, handler](const HttpRequest &request) {
        const quint64 user = m_accounts->userForAccessToken(request.header("x-ocuvi-access-token"));
        return user != 0 ? (this->*handler)(request, user) : diskNoAccess();
    });
}

// Streamed puts pass by the request record and the scripts of plain
// requests, so they are recorded and scripted here.
std::unique_ptr<BodySink> DiskRoutes::streamFor(const HttpRequest &head)
{
    if (head.method != "PUT" || head.path != kObjectPath)
        return nullptr;
    // There may be no test control, in which case puts go straight to the store. A put is recorded
    // before a scripted answer is looked for, so scripted puts appear in the record too.
    if (m_control) {
        m_control->record(head);
        HttpResponse scripted;
        if (m_control->takeScripted(head.path, head.method, &scripted))
            return FileBodySink::refusing(scripted, DiskStore::MaxObjectBytes);
    }
    return objectPut(head);
}

// Token and name are judged from the head alone, before a destination file is chosen. A refusal is
// still returned as a sink, with the same size limit as a real put.
std::unique_ptr<BodySink> DiskRoutes::objectPut(const HttpRequest &head)
{
    const quint64 user = m_accounts->userForAccessToken(head.header("x-ocuvi-access-token"));
    if (user == 0)
        return FileBodySink::refusing(diskNoAccess(), DiskStore::MaxObjectBytes);
    const QString name = head.queryValue(QStringLiteral("name"));
    if (!isUsableName(name)) {
        return FileBodySink::refusing(
            HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected ?name= of one line of text")),
            DiskStore::MaxObjectBytes);
    }
    // The key is made here and reaches the client only in the answer to a completed put.
    const QString objectKey = DiskStore::newKey();
    return std::make_unique<FileBodySink>(
        m_store.objectPath(objectKey), DiskStore::MaxObjectBytes, [this, objectKey, user, name](FileBodySink &body) {
            // The object is recorded only after the commit succeeds, so a key in the store has had
            // its bytes written. Key, user and name are captured by value because the sink
            // outlives this call.
            if (!body.commit())
                return HttpResponse::failure(500, CodeStoreFailed, QStringLiteral("the object cannot be stored"));
            m_store.addObject(objectKey, {user, name});
            return HttpResponse::ok(QJsonObject{{QStringLiteral("objectKey"), objectKey}, {QStringLiteral("name"), name}});
        });
}

// The order matters: the object is taken, the file is added, the original is copied, and only then
// does conversion start. Conversion may delete the object's file at once, and it reads the
// download path that the copy sets.
HttpResponse DiskRoutes::registerFile(const HttpRequest &request, quint64 user)
{
    // A body that is not a JSON object gives an empty one, which then fails the check for a key.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString objectKey = body.value(QStringLiteral("objectKey")).toString();
    const QString name = body.value(QStringLiteral("name")).toString();
    if (objectKey.isEmpty() || !isUsableName(name))
        return HttpResponse::failure(400, CodeBadRequest, QStringLiteral("expected {\"objectKey\", \"name\"}"));
    DiskStore::Object object;
    // Taking the object removes its record, so registering the same key again gives 404. Another
    // user's key gets that same answer.
    if (!m_store.takeObject(user, objectKey, &object))
        return diskNotFound(QStringLiteral("object"));
    DiskStore::File file;
    file.owner = user;
    file.name = name;
    const QString fileId = m_store.addFile(file);
    m_store.keepOriginal(fileId, objectKey);
    // The uploaded file's own name tells its kind.
    startConversion(fileId, objectKey, QFileInfo(object.name).suffix().toLower(), m_store.anyFile(fileId));
    // The answer does not wait for LibreOffice; the client follows the progress through the state
    // route.
    return HttpResponse::ok(QJsonObject{{QStringLiteral("fileId"), fileId}});
}

// Tries a test plan first, then serving the file as it came, then LibreOffice, and otherwise marks
// the file failed. Every path removes the object's file, but a queued conversion still needs it as
// input, so there conversionEnded does it.
void DiskRoutes::startConversion(const QString &fileId, const QString &objectKey, const QString &suffix,
                                 DiskStore::File *file)
{
    const std::optional<TestControl::DiskPlan> plan = m_control ? m_control->diskPlan() : std::nullopt;
    if (plan) {
        m_store.removeObjectFile(objectKey);
        // The state stays Converting here; queryState moves it to the planned one once the polls
        // are used up.
        file->planned = true;
        file->pendingPolls = plan->pendingPolls;
        file->plannedState = DiskStore::State(plan->state);
        file->rootPath = plan->path;
        file->info = plan->file;
        return;
    }
    if (servesAsItCame(suffix, file)) {
        m_store.removeObjectFile(objectKey);
        return;
    }
    // The running conversion has already left the list, so one running and eight waiting are
    // accepted and the next one fails at once.
    if (!OfficeConverter::converts(suffix) || OfficeConverter::program().isEmpty()
        || m_waiting.size() >= MaxWaitingConversions) {
        m_store.removeObjectFile(objectKey);
        file->state = DiskStore::State::Failed;
        return;
    }
    m_waiting.append({fileId, objectKey, suffix});
    convertNext();
}

// Pictures, PDF, audio and video need no conversion: their one form is the
// file as it came.
bool DiskRoutes::servesAsItCame(const QString &suffix, DiskStore::File *file)
{
    struct Kind
    {
        const char *suffixes;
        const char *fileType;
        const char *form;
        const char *pathKey;
    };
    // Suffixes are lower case and split at spaces, so only a whole suffix matches. The form names
    // the entry under "output", and the path key names the field in it that holds the file's path.
    static const Kind kinds[] = {
        {"jpg jpeg bmp png svg webp", "vyo-image", "IMAGE", "large"},
        {"pdf", "vyo-pdf", "PDF", "path"},
        {"mp3 wav aac m4a flac oga opus", "vyo-audio", "MP396K", "path"},
        {"mp4 mov webm mkv avi m4v", "vyo-video", "V360P", "path"},
    };
    // Splits the download path at its stored folder: content/disk/42/stored/a.pdf gives
    // stored/a.pdf here and the root path content/disk/42/ below. If the copy failed, the download
    // path is empty, no kind matches and the caller goes on to its next choice.
    const QString stored = file->downloadPath.mid(file->downloadPath.indexOf(QLatin1String("stored/")));
    for (const Kind &kind : kinds) {
        if (stored.isEmpty() || !QString::fromLatin1(kind.suffixes).split(' ').contains(suffix))
            continue;
        const QJsonObject form{{QString::fromLatin1(kind.pathKey), stored}, {QStringLiteral("sourceType"), suffix}};
        file->state = DiskStore::State::Converted;
        file->rootPath = file->downloadPath.left(file->downloadPath.indexOf(QLatin1String("stored/")));
        // For a.pdf the text is
        // {"output":{"PDF":{"path":"stored/a.pdf","sourceType":"pdf"}},"vyoFileType":"vyo-pdf"},
        // its path relative to the root path.
        file->info = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("vyoFileType"), QString::fromLatin1(kind.fileType)},
                                      {QStringLiteral("output"), QJsonObject{{QString::fromLatin1(kind.form), form}}}})
                .toJson(QJsonDocument::Compact));
        return true;
    }
    return false;
}

// Called after each append and after each conversion's end. It does nothing while a conversion
// runs or when none waits, so both callers can call it without checking.
void DiskRoutes::convertNext()
{
    if (m_converting || m_waiting.isEmpty())
        return;
    const Conversion next = m_waiting.takeFirst();
    // Set before the start, so that a callback made during the start would still clear it.
    m_converting = true;
    // The output folder already exists, since keepOriginal created the stored folder inside it.
    // The parent object is the last member and is destroyed first, while the store and the queue
    // still exist.
    OfficeConverter::start(
        m_store.objectPath(next.objectKey), next.suffix, m_store.contentDir(next.fileId) + '/' + kConvertedPdf,
        [this, next](bool converted) { conversionEnded(next.fileId, next.objectKey, converted); }, &m_conversions);
}

void DiskRoutes::conversionEnded(const QString &fileId, const QString &objectKey, bool converted)
{
    m_store.removeObjectFile(objectKey);
    // The flag must be cleared before convertNext, which would otherwise return at once and leave
    // the queue standing.
    m_converting = false;
    convertNext();
    // Looked up again by id, because files added during the conversion can move the hash's entries
    // and leave an older pointer dangling.
    DiskStore::File *file = m_store.anyFile(fileId);
    if (!file)
        return;
    file->state = converted ? DiskStore::State::Converted : DiskStore::State::Failed;
    // A failed file keeps its empty root path and information, which fileInfo does not hand out in
    // that state.
    if (!converted)
        return;
    const QJsonObject output{{QStringLiteral("PDF"), QJsonObject{{QStringLiteral("path"), kConvertedPdf},
                                                                 {QStringLiteral("sourceType"), QStringLiteral("pdf")}}}};
    file->rootPath = DiskStore::contentRootPath(fileId);
    file->info = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("vyoFileType"), QStringLiteral("vyo-doc")},
                                  {QStringLiteral("output"), output}})
            .toJson(QJsonDocument::Compact));
}

HttpResponse DiskRoutes::fileState(const HttpRequest &request, quint64 user)
{
    DiskStore::File *file = m_store.file(user, request.queryValue(QStringLiteral("fileId")));
    if (!file)
        return diskNotFound(QStringLiteral("file"));
    // This is the one route that counts a planned file's polls down; the information and list
    // routes read the stored state and leave it alone.
    return HttpResponse::ok(QJsonObject{{QStringLiteral("state"), int(m_store.queryState(file))}});
}

HttpResponse DiskRoutes::fileInfo(const HttpRequest &request, quint64 user)
{
    const DiskStore::File *file = m_store.file(user, request.queryValue(QStringLiteral("fileId")));
    if (!file)
        return diskNotFound(QStringLiteral("file"));
    // A planned file also gets 409 until a state query has moved it to Converted.
    if (file->state != DiskStore::State::Converted)
        return HttpResponse::failure(409, CodeNotConverted, QStringLiteral("the file is not converted"));
    // Only the last suffix is dropped: "plan.v2.pdf" is given as "plan.v2".
    return HttpResponse::ok(QJsonObject{{QStringLiteral("path"), file->rootPath},
                                        {QStringLiteral("file"), file->info},
                                        {QStringLiteral("fileName"), QFileInfo(file->name).completeBaseName()}});
}

// Sizes in KiB, as the cloud-drive page hands them on.
HttpResponse DiskRoutes::fileList(const HttpRequest &, quint64 user)
{
    QJsonArray list;
    for (const auto &entry : m_store.files(user)) {
        const DiskStore::File *file = entry.second;
        // The division is done in floating point to keep fractions: 1536 bytes become 1.5.
        list.append(QJsonObject{{QStringLiteral("userFileId"), entry.first},
                                {QStringLiteral("userFileName"), file->name},
                                {QStringLiteral("size"), double(file->bytes) / 1024.0},
                                {QStringLiteral("fileExt"), QFileInfo(file->name).suffix()},
                                {QStringLiteral("fileType"), 0},
                                {QStringLiteral("state"), int(file->state)},
                                {QStringLiteral("downloadPath"), file->downloadPath}});
    }
    return HttpResponse::ok(QJsonObject{{QStringLiteral("files"), list}});
}

// Where the file as it came is fetched, below the download host.
HttpResponse DiskRoutes::fileDownload(const HttpRequest &request, quint64 user)
{
    const DiskStore::File *file = m_store.file(user, request.queryValue(QStringLiteral("fileId")));
    // The path is empty when the copy of the original failed, so there is nothing to fetch
    // although the file is listed.
    if (!file || file->downloadPath.isEmpty())
        return diskNotFound(QStringLiteral("file"));
    return HttpResponse::ok(QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("filePath"), file->downloadPath}});
}
