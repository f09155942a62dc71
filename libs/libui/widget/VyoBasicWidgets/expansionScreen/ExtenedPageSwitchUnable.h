#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

class QLabel;

// The page indicator without buttons, permanently disabled.
class VYOBASICWIDGETS_EXPORT ExtenedPageSwitchUnable : public QWidget
{
    Q_OBJECT

public:
    explicit ExtenedPageSwitchUnable(QWidget *parent = nullptr);

    void setMinPage(int page) { m_minPage = page; }
    void setMaxPage(int page) { m_maxPage = page; }
    // "page / 50"; a shown 48.8 counts as 49 while 49 is the end.
    void setPage(double page);
    // "page / maxPage", repainted at once.
    void setCurrentPage(double page);

private:
    QLabel *m_label;
    int m_minPage = 0;
    int m_maxPage = 49;
};
