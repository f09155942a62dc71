#include "ConsoleWebPage.h"

void ConsoleWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                              int lineNumber, const QString &sourceID)
{
    emit consoleMessage(static_cast<int>(level), message, lineNumber, sourceID);
}
