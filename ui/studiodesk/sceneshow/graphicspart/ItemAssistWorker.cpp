#include "ItemAssistWorker.h"

ItemAssistWorker::ItemAssistWorker(QObject *)
{
}

void ItemAssistWorker::slot_notifyItemRectChanged(bool bUpdateThumb)
{
    emit sig_notifyItemRectChanged(bUpdateThumb);
}
