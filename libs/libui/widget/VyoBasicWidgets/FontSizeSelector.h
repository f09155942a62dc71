#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class FontItem;

// The pop-up list of the text size box: one 28 px row per size, 84 wide; a
// press on a row picks it (sigClickIndex with the list position) and hides the list.
class VYOBASICWIDGETS_EXPORT FontSizeSelector : public QWidget
{
    Q_OBJECT

public:
    explicit FontSizeSelector(QWidget *parent = nullptr, bool dark = false);
    ~FontSizeSelector() override;

    // Replaces every row; the list is 12 + 28 x N high.
    void setOptionalValues(const std::vector<int> &values);
    // Checks the row at index; an index outside the list leaves all unchecked.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_currentIndex; }
    std::vector<FontItem *> items() const;

signals:
    void sigClickIndex(int index);

protected:
    void clearItems();
    void paintEvent(QPaintEvent *event) override;

private:
    friend class FontItem;
    void pick(int index);

    bool m_dark;
    int m_currentIndex = -1;
    std::vector<QPointer<FontItem>> m_items;
};
