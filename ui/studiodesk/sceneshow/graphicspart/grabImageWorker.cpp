#include "grabImageWorker.h"

grabImageWorker::grabImageWorker(QObject *parent)
    : QObject(parent)
{
}

void grabImageWorker::slot_sendBrushImage()
{
    emit signal_sendBrushImage();
}
