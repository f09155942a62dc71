#pragma once

#include <QWebEnginePage>

// A QWebEnginePage that hands the page's console messages on as a signal.
class ConsoleWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using QWebEnginePage::QWebEnginePage;

signals:
    void consoleMessage(int level, const QString &message, int line, const QString &source);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};
