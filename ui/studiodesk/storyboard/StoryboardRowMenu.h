#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

// A row's pop-up menu of items with icons; a click closes it (it deletes
// itself) and then reports the item's index. Interface thread.
class StoryboardRowMenu : public QDialog
{
public:
    using ActionHandler = std::function<void(int index)>;

    // An item whose icon path is missing shows no icon.
    StoryboardRowMenu(const QStringList &labels, const QStringList &iconPaths, QWidget *parent = nullptr);

    void setActionHandler(ActionHandler handler) { m_actionHandler = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose(int index);

    ActionHandler m_actionHandler;
};
