#pragma once

#include "studiodesk/publish/CPublishQueueWidget.h"

#include <QStackedLayout>

// The queue's stop-upload pop-over, the page it shows and the height of the
// current team's list area, 0 on the empty page.
class PublishQueueTestAccess
{
public:
    static CUnpublishWidget *unpublishWidget(const CPublishQueueWidget &queue) { return queue.m_pUnpublishWidget; }
    // What a notice's retry asks, after the notice is gone.
    static void retry(CPublishQueueWidget &queue, const QString &taskId) { queue.retryTask(taskId); }
    static int currentPageIndex(const CPublishQueueWidget &queue) { return queue.m_pStackedLayout->currentIndex(); }
    static int listAreaHeight(const CPublishQueueWidget &queue)
    {
        if (currentPageIndex(queue) == CPublishQueueWidget::EmptyPage)
            return 0;
        return queue.m_pStackedLayout->currentWidget()->height();
    }
};
