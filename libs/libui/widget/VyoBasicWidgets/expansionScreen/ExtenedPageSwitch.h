#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

#include <memory>

class QLabel;

// The pill-shaped page indicator with previous and next buttons. The buttons
// only report; the host sets the page shown, which also greys the button at
// either end.
class VYOBASICWIDGETS_EXPORT ExtenedPageSwitch : public QWidget
{
    Q_OBJECT

public:
    explicit ExtenedPageSwitch(QWidget *parent = nullptr);
    ~ExtenedPageSwitch() override;

    void setMinPage(int page) { m_minPage = page; }
    void setMaxPage(int page) { m_maxPage = page; }
    // "page / 50"; the last step before 49 counts as 49 while 49 is the end.
    void setPage(double page);
    // "page / maxPage".
    void setCurrentPage(double page);

    QLabel *label() const;

    // The bound for a value at or beyond it, else the value with one decimal
    // and no ".0".
    static QString pageText(double page, int minPage, int maxPage);
    // The form both page widgets share: a fixed pill-shaped background
    // holding the widgets of the middle row.
    static QWidget *buildPill(QWidget *owner, const QString &name, int width);

signals:
    void nextPageBtn();
    void prePageBtn();

private slots:
    void onNextPage();
    void onPrePage();

private:
    void enableButtonsFor(const QString &text);

    struct Ui;
    std::unique_ptr<Ui> m_ui;
    int m_minPage = 0;
    int m_maxPage = 49;
};
