#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A rendered page's two stored pictures, PNG-encoded in memory: the page on
// white and its cover-cropped thumbnail. Encoding is the costly part and may
// run on any thread; the converter writes the files on its own thread in
// page order, so a stop leaves no file after the last reported page.
class PdfPagePictures
{
public:
    // Any thread.
    static PdfPagePictures encode(const QImage &page, const QSize &thumbnailSize);
    // The page drawn on white, as it is stored.
    static QImage onWhite(const QImage &page);

    // Writes "/Page<n>.png" and "/Thumbnail<n>.png" into the folder and logs
    // what failed; false when the page picture was not written.
    bool write(const QString &folder, int number) const;

private:
    QByteArray m_page;
    QByteArray m_thumbnail;
};
