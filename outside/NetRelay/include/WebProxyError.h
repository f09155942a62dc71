#pragma once

#include <QString>

// Log texts for the failures the web-service client reports.
class WebProxyError
{
public:
    // networkError: 0 or a QNetworkReply::NetworkError; returnCode: 0, the
    // service's code, or -1 for an answer that could not be read.
    static QString convertReturnCodeErrorString(int networkError, int returnCode);
    // A log text for a request's code and status (requestSourceFilePath).
    static QString convertGeneralError(int code, int status);
    // What a user is told when a change of their own details failed: what is
    // wrong in plain words, with the service's code.
    static QString accountDetailRefusal(int networkError, int returnCode, const QString &errorText);
};
