#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A panel whose background is a nine-patch picture stretched to its size.
// The stretched picture is kept until the size or the picture changes.
class TelescopicWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TelescopicWidget(QWidget *parent = nullptr);

    virtual void setBackImage(QString path);

protected:
    void paintEvent(QPaintEvent *event) override;

    // Stores the picture, rebuilds the background and repaints; logLine names the caller.
    void applyBackImage(const QString &path, const char *logLine);

private:
    void rebuildBackground(const char *logLine);

    QString m_strBackImage;
    QPixmap m_bkPixmap;
};
