#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class ProxyRequest;
class WebProxyEngineTestAccess;

namespace VyoEngine {

// The studio's client of the vendor's web service. Each request returns at
// once and always ends in its signal, also when it could not be sent, the
// base address is unusable, the answer is broken or none came in time.
// The signals are never emitted from inside the request call, so a caller
// may connect after calling.
class WebProxyEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 15000;

    // A client owned by the caller (through `parent`, or deleted by it).
    static WebProxyEngine *createInstance(QObject *parent);
    ~WebProxyEngine() override;

    // Time without any transfer after which a request ends with a network
    // error. OCUVI_NET_TIMEOUT_MS sets the starting value.
    void setRequestTimeout(int milliseconds);

    // The newest version; answers with requestUpgradeFinished. True when
    // the request went out.
    bool requestUpgradeList();
    // New tokens for a refresh token; answers with
    // signalGetAccessTokenFinishedByRefreshToken. True when the request went out.
    bool requestGetAccessTokenByRefreshToken(const QString &refreshToken);
    // Signs an account in with its password; answers with
    // requestLoginFinished. The password travels in the body only.
    bool requestLogin(const QString &account, const QString &password);
    // A mirror code for phone mirroring of this machine ("clientUuid",
    // "clientData"); answers with sigMirrorCode. True when the request went out.
    bool requestMirrorCode(const QMap<QString, QVariant> &params);
    // The signed-in user's details; answers with
    // requestUserBasicInfoFinishedUseWebservice, after emitSourceUid and
    // signalUserTaskInfo on success. True when the request went out.
    bool requestUserBasicInfoUseWebservice();
    // Whether the account is bound to a third-party account; answers with
    // signalGetBindInfo. True when the request went out.
    bool requestGetBindInfo();
    // Whether a web page's launch token belongs to the signed-in user; text
    // is the signed-in user's studio account id, which the service compares
    // too. Both travel in the body. Answers with signalIsSameAuthorByWebLaunchToken.
    bool requestIsSameAuthorForWebLaunchToken(const QString &token, const QString &text);
    // Ends the session at the service (its refresh token travels in the
    // body); answers with signalLogOutFinishedUseWebservice.
    bool requestLogOutUseWebservice();
    // Where a cloud-disk file of that owner is fetched from (GET
    // /api/v1/disk/file/download?fileId=&ownerUid=); answers with
    // sourceFilePathFinished under the returned request id (0: not sent).
    quint64 requestSourceFilePath(quint64 fileId, quint64 ownerUid);
    // The spaces of a team with their folder trees, in the given language;
    // answers with signalTeamSpaceFolders.
    bool requestTeamSpaceFoldersByTeamID(const QString &teamId, const QString &language);
    // The cloud storage a space of a team uses and has left; answers with
    // requestUserUploadVideoLimitInfoFinished.
    bool requestUserUploadVideoLimitInfo(const QString &teamId, const QString &spaceId);

    // Recording uploads. Each answers with its signal carrying the reply as
    // text: the service's answer as it came on success, compact JSON with
    // "errorString" (and "code", "httpStatus") on any failure or time-out.
    // The storage bucket of the team's space; answers with sigBucketInfo.
    bool requestBucketInfo(const QString &teamId, const QString &spaceId);
    // Temporary storage credentials and the object key for one file;
    // answers with sigStsInfo.
    bool requestStsInfo(const QString &fileName, qint64 fileSize, const QString &teamId, const QString &spaceId);
    // Registers the upload as a video of the space; answers with
    // sigUploadCosFileStarted ("resourceId"). The first text is unused.
    bool uploadCosFileStart(const QString &unused, const QString &title, const QString &description,
                            const QString &objectKey, const QString &fileSize, const QString &duration,
                            const QString &level, int screenScale, const QString &teamId, const QString &spaceId,
                            const QString &resourceId);
    // The upload's outcome: status "3" stored, "1" cancelled, "0" failed;
    // answers with sigUploadCosFileFinish.
    bool uploadCosFileFinished(const QString &videoId, const QString &title, const QString &description,
                               const QString &status, const QString &teamId, const QString &spaceId);
    // Sends the video's cover picture (a JPEG of at most 8 MiB); nothing
    // answers, the outcome is only logged.
    bool modifyConvertImage(const QString &videoId, const QString &coverPath, const QString &teamId,
                            const QString &spaceId);

    // A one-time token that signs a web page of the site in; answers with
    // signalFinishedGetCToken. The token is a secret: never logged.
    bool requsetGetCToken();
    // The team's details; answers with signalRequestTeamDetailSucc,
    // signalUserIsNotInTheTeam (the service's 7090) or signalRequestTeamInfoError.
    bool requestTeamInfo(const QString &teamId);
    // The newcomer tasks for the novice task entry; answers with sigNoviceList:
    // {"code": the service's code (-1 unreadable, or the network error's
    // negative), "data": {"tasks": the task list}}.
    bool requestNoviceList(const QString &language);
    // Answers with signalFinishedGetUnreadMessages.
    bool requestGetUnreadMessages();
    // Answers with signalFinishedGetServerTime (ms since the epoch).
    bool requestGetServerTime();
    // Marks every message up to serverTime read; answers with signalFinishedSetOneClickRead.
    bool requestSetMessageOneClickRead(quint64 serverTime);
    // Answers with signalUnboundWechatFinished; return code 2231: not bound.
    bool requestUnboundWechat();
    // The signed-in user's own details, sent as they are typed: the service
    // judges their form. Each answers with signalAccountDetailChanged.
    bool requestModifyNickName(const QString &nickName);
    bool requestModifyEmail(const QString &email);
    bool requestModifyMobile(const QString &mobile);
    // A PNG picture of at most 1024 x 1024 pixels.
    bool requestModifyAvatar(const QByteArray &png);
    // The 3D avatar catalogue, in one page; answers with signalForV3dListData
    // carrying the answer's body ({"data": {"pagination", "list"}}).
    bool requestGetV3dList();
    // One avatar's model; answers with signalForV3dAvatarInfo carrying the
    // answer's body ({"data": {"info": {"virtualId", "model"}}}).
    bool requestGetV3dAvatarInfo(const QString &virtualID);
    // The online media library of the signed-in user, in "zh" or "en": its
    // categories (answers with signalForMediaLibTypeData, {"data":
    // {"categories": [{"id", "name"}]}}) and one category's items (answers
    // with signalForMediaLibTypeContentInfo, {"data": {"resources": [...]}}).
    bool requestGetMediaLibType(const QString &language);
    bool requestGetMediaLibTypeContent(int categoryId, const QString &language);

    // Fetches url (https, plain http only to loopback) into path, or for an
    // empty path into memory (at most 32 MiB); answers with
    // signalDownloadProgress (when the size is known), then
    // signalDownloadFinished (the bytes; empty for a file) or signalDownloadFailed.
    // A failed download leaves no file behind.
    bool downloadFile(const QString &url, const QString &path);
    // Called from this object's thread, downloads run on the global thread
    // pool and the answers reach this thread queued. Called from any other
    // thread, the download runs there and then: the call returns when it
    // ended, and the answers are emitted on that thread before it returns.
    void setExecutedInThread(bool inThread);
    // Ends the downloads of this client that are running; each then fails.
    // Any thread.
    void abort();

signals:
    // errorText is empty on success.
    void requestUpgradeFinished(const QString &errorText, const QString &version, const QString &updateUrl,
                                const QString &updateInfo, const QString &lowestVersion);
    // networkError: 0 or a QNetworkReply::NetworkError; returnCode: 0, the
    // service's code, or -1 for an answer that cannot be read; errorNumber:
    // the HTTP status (0 when none came); expiry: the access token's expiry
    // as ISO 8601 text; remain: seconds left of the stay-signed-in period.
    void signalGetAccessTokenFinishedByRefreshToken(int networkError, int returnCode, int errorNumber,
                                                    const QString &errorText, const QString &accessToken,
                                                    const QString &refreshToken, const QString &expiry, int remain);
    // Codes as above. On success `session` holds the service's answer: the
    // tokens (accessToken, refreshToken, loginSecret, expireAt) and the user
    // (userId, userName, email, telephone, studioAccountId, vendorAccountId).
    void requestLoginFinished(int networkError, int returnCode, int errorNumber, const QString &errorText,
                              const QVariantMap &session);
    // The answer as JSON text: {"code":0,"msg":"ok","data":{"screenCode":...}}
    // on success, {"code":...,"msg":...} without "data" on any failure.
    void sigMirrorCode(const QString &reply);
    // Codes as for the token refresh; the texts are empty on failure.
    void requestUserBasicInfoFinishedUseWebservice(int networkError, int returnCode, int errorNumber,
                                                   const QString &errorText, const QString &userId,
                                                   const QString &camId, const QString &nickName,
                                                   const QString &avatarUrl, const QString &mobile,
                                                   const QString &email);
    void signalGetBindInfo(int networkError, int returnCode, bool bound);
    void signalIsSameAuthorByWebLaunchToken(int networkError, int returnCode, bool same);
    void signalLogOutFinishedUseWebservice(int networkError, int returnCode, int errorNumber,
                                           const QString &errorText);
    // Codes as for the token refresh; reply is the answer's text as it came
    // (empty when none came): {"code","msg","data":{"spaces":[...]}}.
    void signalTeamSpaceFolders(int networkError, int returnCode, const QString &reply);
    // Codes as for the token refresh; both values are 0 on failure. The
    // remaining bytes go below 0 when a space holds more than its quota.
    void requestUserUploadVideoLimitInfoFinished(int networkError, int returnCode, quint64 usedBytes,
                                                 qint64 remainingBytes);
    // The signed-in user's id, with a successful user information answer.
    void emitSourceUid(const QString &uid);
    // The newcomer tasks' status as compact JSON ({"record", "ConnectMeeting",
    // "RecordVideo", "ShareVideo"}), with a user information answer that has it.
    void signalUserTaskInfo(const QString &json);
    void sigBucketInfo(const QString &reply);
    void sigStsInfo(const QString &reply);
    void sigUploadCosFileStarted(const QString &reply);
    void sigUploadCosFileFinish(const QString &reply);
    // The first two are the network error and the return code; ctoken is
    // empty on any failure.
    void signalFinishedGetCToken(int networkError, int returnCode, QString errorText, const QString &ctoken);
    void signalRequestTeamDetailSucc(QString teamId, QString inviteToken, qint64 endStamp);
    void signalUserIsNotInTheTeam();
    void signalRequestTeamInfoError();
    void signalFinishedGetUnreadMessages(int networkError, int returnCode, int total, int banners, int notices);
    void sigNoviceList(const QString &json);
    void signalFinishedGetServerTime(int networkError, int returnCode, quint64 serverTime);
    void signalFinishedSetOneClickRead(int networkError, int returnCode, bool success);
    void signalUnboundWechatFinished(int networkError, int returnCode, bool success, int errorNo,
                                     const QString &errorText);
    // detail: "nickName", "email", "mobile" or "avatarUrl"; value: what the
    // service now holds (empty on failure), which the session took over
    // before this signal. Codes as for the token refresh.
    void signalAccountDetailChanged(int networkError, int returnCode, const QString &detail, const QString &value,
                                    const QString &errorText);
    // code: 0 or the service's code (-1 unreadable, a network error's
    // negative number); status 1 when the path is known.
    void sourceFilePathFinished(qulonglong requestId, const QString &urlPath, int code, int status,
                                const QString &message);
    // Codes as for the token refresh; the body is empty when none came.
    void signalForV3dListData(int networkError, int iReturnCode, QByteArray data);
    void signalForV3dAvatarInfo(int networkError, int iReturnCode, QByteArray info);
    // Codes as for the token refresh; the body is empty when none came.
    void signalForMediaLibTypeData(int networkError, int iReturnCode, QByteArray data);
    void signalForMediaLibTypeContentInfo(int networkError, int iReturnCode, QByteArray info);
    void signalDownloadProgress(quint64 downloaded, quint64 total);
    void signalDownloadFinished(QByteArray bytes);
    void signalDownloadFailed();

private:
    friend class ::WebProxyEngineTestAccess;

    quint64 m_nextRequestId = 0;
    explicit WebProxyEngine(QObject *parent);
    // A request whose outcome goes to `reply` as text (see requestBucketInfo).
    ProxyRequest *replyTextRequest(void (WebProxyEngine::*reply)(const QString &));
    // A request whose answer carries the new value of one account detail.
    ProxyRequest *accountDetailRequest(const QString &detail);
    bool modifyAccountText(const char *path, const QString &detail, const QString &value);

    void downloadHere(const QUrl &address, const QString &path);
    void downloadNow(const QString &url, const QString &path);
    // Remembers a running download's stop flag until it ends.
    void trackAbortFlag(const std::shared_ptr<std::atomic_bool> &flag, bool running);

    QNetworkAccessManager *m_network;
    int m_timeoutMs;
    bool m_executedInThread = false;
    QMutex m_abortMutex;
    QList<std::shared_ptr<std::atomic_bool>> m_abortFlags;
    QList<QPointer<QNetworkReply>> m_replies;
};

} // namespace VyoEngine
