#pragma once

#include <QString>

// What an "ocuvi://" address from a web page asks of the running studio:
// "t=live" reports a live platform's authorisation, "t=log" or no "t" with
// "token=" hands over a web-launch token; anything else asks for nothing but
// the window. Any page or local program can open such an address, so what it
// carries is a claim to be checked, never a proof.
class WebSchemeAddress
{
public:
    enum Request
    {
        ShowOnly,
        LiveAuthorization,
        WebLaunchToken,
    };

    static WebSchemeAddress parse(const QString &address);

    Request request() const;
    QString openId() const;
    bool isSuccess() const;
    // Never to be logged.
    QString token() const;

private:
    Request m_request = ShowOnly;
    QString m_openId;
    bool m_bSuccess = false;
    QString m_token;
};
