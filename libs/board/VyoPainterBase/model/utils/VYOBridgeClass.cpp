/*
 * Passes the kit's text to Qt's debug output without added quotes.
 */
#include "VYOBridgeClass.h"

#include <QDebug>

void onPrintLog(int engineId, const std::string &text)
{
    Q_UNUSED(engineId)
    qDebug().noquote() << QString::fromStdString(text);
}
