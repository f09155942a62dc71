#pragma once

#include <QString>
#include <QWidget>

class CustomImageNodeWidget;

// The 136 x 74 thumbnail of one page of a multi-page source, whose pages are
// pictures "Page<n>.png" (counted from 1) in a folder. A missing picture
// shows the default picture for slide shows and the lost-file picture for
// others; a placeholder item shows the default picture. A click reports the
// source and the page.
class SourcePageItemWidget : public QWidget
{
    Q_OBJECT

public:
    SourcePageItemWidget(int sourceIndex, int pageIndex, int fileType, const QString &folder, bool placeholder,
                         QWidget *parent = nullptr);

    QString thumbnailPath() const;
    // Shows the page picture again, unless this is a placeholder.
    void refreshThumbnail();
    void setSelected(bool selected);

signals:
    void signalClickedPage(int iSourceIndex, int iPageIndex, bool bSelected);

public slots:
    void slotClickedImage(int iPageIndex, bool bSelected);

private:
    void initUI();

    CustomImageNodeWidget *m_pImageNode = nullptr;
    int m_iSourceIndex;
    int m_iPageIndex;
    int m_iFileType;
    QString m_strFolder;
    bool m_bPlaceholder;
};
