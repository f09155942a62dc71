#pragma once

#include "VyoWebBridge.h"

#include <QString>
#include <QJsonObject>
#include <QVariant>

// The object every page finds under "widget": client facts, the session's
// user and request signatures, small page data, boxes and messages shown for
// the page, and the page's requests to the window that shows it. JSON answers
// are compact with sorted keys. Session data, signatures, page data and boxes
// are only for pages of the web service (pageIsTrusted); others get empty
// answers.
class GlobalWebBridge : public VyoWebBridge
{
    Q_OBJECT

public:
    explicit GlobalWebBridge(VyoWebView *view);

    void setCourseId(const QString &id);

    // Called by pages through the web channel.
    Q_INVOKABLE quint64 serverDate();
    Q_INVOKABLE QString clientInfo();
    Q_INVOKABLE QString userInfo();
    Q_INVOKABLE QString getSignKey(quint64 schoolId);
    Q_INVOKABLE QString generateSignKey(const QString &jsonString);
    Q_INVOKABLE QString generateToken();
    Q_INVOKABLE QString generateHeaders(const QString &json);
    Q_INVOKABLE void cookieSet(const QString &key, const QString &value);
    Q_INVOKABLE QString cookieGet(const QString &key);
    Q_INVOKABLE QString storageGet(const QString &key);
    Q_INVOKABLE void storageSet(const QString &key, const QString &value);
    Q_INVOKABLE bool storageRemove(const QString &key);
    // A box with the page's labels; the answer goes to
    // window.vyoClientAPI.callback(cbKey, {"confirm","isClose"}).
    Q_INVOKABLE void pageConfirm(const QString &requestData, const QString &cbKey);
    Q_INVOKABLE void pageMessage(const QString &requestData);
    Q_INVOKABLE QString schoolInfo();
    Q_INVOKABLE QVariant decodeWebData(const QString &key, const QVariant &defaultValue);
    Q_INVOKABLE QVariant decodeBgCfg(const QString &key, const QVariant &defaultValue);
    Q_INVOKABLE void jsNotifyATokenInvalid();
    Q_INVOKABLE void jsNotifyATokenInvalid(const QString &strInfo);
    Q_INVOKABLE void linkView(const QString &link);
    Q_INVOKABLE void linkViewWithCtoken(const QString &link);
    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE void ocuviRefreshInfo();
    Q_INVOKABLE void postMessage(const QString &params);

    // The MD5 parameter signature: the object's entries in key order as
    // "k=v" (empty values skipped, "key" dropped, "timeStamp" = t), then
    // "key=" and the signing word, joined by "&". Empty for an empty word.
    static QString parameterSignature(const QJsonObject &object, const QString &timeStamp, const QString &signWord);
    // A callback key the page may pass: one string literal, an identifier
    // path or a number; anything else could run script of its own.
    static bool isSafeCallbackKey(const QString &cbKey);

signals:
    void signalOpenUrl(const QString &url);
    void signalOpenUrlWithCToken(const QString &url);
    void signalHiddenNovicePage();
    void signalRefreshInfo();
    void signalCloseWindow();
    void signalReceiveMessage(const QString &params);

private:
    QString m_strCourseId;
};
