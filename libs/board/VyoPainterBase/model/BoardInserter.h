#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

namespace VyoPainterBase {

class BoardControl;
class BoardViewFace;

// Turns content from outside the board into new items: pictures (fitted,
// then cascaded from the visible corner or centred), plain and rich-edit
// text and local picture files, each through the board's insert operations,
// the new item selected and the view back in its selection mode. Keeps the
// cascade and the paste origin the clipboard shares. Interface thread.
class BoardInserter
{
public:
    // Every picture is first fitted into this box.
    static constexpr int kMaxPictureWidth = 1920;
    static constexpr int kMaxPictureHeight = 2950;
    static constexpr int kCascadeStart = 48;
    static constexpr int kCascadeStep = 20;
    static constexpr int kCascadeRun = 3;
    static constexpr int kAreaMargin = 96;
    static constexpr int kMaxTextLength = 10000;
    static constexpr quint64 kHomeworkPictureLimit = 5;
    // Rich-edit text nested deeper than this is not read further.
    static constexpr int kMaxRichDepth = 64;

    explicit BoardInserter(BoardControl *controller);

    // The item holds the fitted picture.
    void insertImage(const QImage &image);
    // The item holds the picture as given.
    void insertPixmap(const QPixmap &pixmap);
    void insertText(const QString &text);
    // The host's rich-edit XML: its texts and pictures in document order,
    // up to the first error.
    void insertRichText(const QString &xml);
    // The pictures of local files, each read from its own path.
    void insertUrls(const QList<QUrl> &urls);
    bool useCascadePlacement() const;
    // The area inserted pictures are fitted into.
    QSize boardAreaSize() const;
    void selectAfterInsert() const;

    // False, after the view's tip or dialog, when the board takes no
    // picture of that many pixels now.
    bool acceptPicture(qint64 pixels) const;
    // A board that takes no pictures of its own: type 3 used as 0.
    bool refusesOwnPictures() const;

    QPoint pasteOrigin() const { return m_pasteOrigin; }
    void setPasteOrigin(const QPoint &origin) { m_pasteOrigin = origin; }
    void resetCascade();
    QPoint cascadePosition() const { return m_cascade; }

private:
    BoardViewFace *view() const;
    bool homeworkFull() const;
    // Reads a local picture file, its size checked before it is decoded;
    // false when the board refuses it (reading then stops).
    bool readPicture(const QString &path, QImage &image) const;
    void placePicture(const QPixmap &working, const QPixmap &stored, bool isImage);

    QPointer<BoardControl> m_controller;
    QPoint m_cascade{kCascadeStart, kCascadeStart};
    quint8 m_cascadeCount = 0;
    double m_cascadePage = 0.0;
    QPoint m_pasteOrigin;
};

} // namespace VyoPainterBase
