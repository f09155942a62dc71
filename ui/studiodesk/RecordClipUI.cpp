#include "RecordClipUI.h"

#include <QDebug>

RecordClipUI::RecordClipUI(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecordClipUI"));
    setStyleSheet(QStringLiteral("QWidget#%1{background:#F5F6F7;}").arg(objectName()));
}

void RecordClipUI::slot_showRecordClipWidget(bool bAutoStop, QString &fileName)
{
    qInfo() << "AAAAAA---Enter--RecordClipUI::slot_showRecordClipWidget:autostop:" << bAutoStop
            << "--filename:" << fileName;
    m_bAutoStop = bAutoStop;
}
