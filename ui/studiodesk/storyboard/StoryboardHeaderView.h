#pragma once

#include <QHeaderView>

#include <functional>

// The storyboard table's column header: content-area columns show a gear
// that asks for the area's settings, elided names get their whole text as a
// tool tip. Section 0 is the segment column. Interface thread.
class StoryboardHeaderView : public QHeaderView
{
public:
    // Called with the column and the gear's rectangle in global coordinates.
    using SettingsHandler = std::function<void(int logicalIndex, const QRect &globalRect)>;

    explicit StoryboardHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setSettingsHandler(SettingsHandler handler) { m_settingsHandler = std::move(handler); }
    void setChannelSections(int first, int count);
    bool isChannelSection(int logicalIndex) const;
    // The gear's 24 x 24 square inside a section rectangle.
    static QRect settingsIconRect(const QRect &sectionRect);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QRect sectionRect(int logicalIndex) const;
    QString sectionText(int logicalIndex) const;

    SettingsHandler m_settingsHandler;
    int m_firstChannelSection = 1;
    int m_channelSectionCount = 0;
};
