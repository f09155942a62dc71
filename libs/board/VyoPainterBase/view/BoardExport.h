#pragma once

#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QColor>
#include <QImage>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QFont;
class QGraphicsScene;

namespace VyoPainterBase {

class BaseItemData;
class BoardSceneFace;
class BoardSelectionFace;

// The items recoloured for an export, each with the name of its colour
// before.
using ItemColourChanges = QVector<QPair<QPointer<BaseItemData>, QString>>;

// Renders a board's scene into pictures and documents: cropped pictures with
// captions, PNG files, the paged A4 PDF and the compacted report picture.
// The board view owns one. The pictures, files and PDF leave the selection
// out (hidden while they render, given back after); every export leaves the
// scene rectangle and the item colours as it found them.
// Writers report their own result: a failed write answers false. GUI thread
// only.
class BoardExport
{
public:
    // Neither is owned.
    BoardExport(BoardSceneFace *scene, BoardSelectionFace *control);

    // Title and times printed on the first PDF page; times in seconds since
    // 1970, none printed for a start time of 0.
    void setPdfFileNameAndTime(const QString &name, double startSeconds, double endSeconds);
    QString getPdfFileName() const { return m_pdfName; }

    // The content cropped below its lowest item, with the caption in lines
    // under it; null for a board without content.
    QImage imageFromView(const QColor &background, const QString &caption, int minimumHeight,
                         const QFont &viewFont) const;
    // The whole scene over the picture.
    void renderScene(QPixmap &picture) const;
    bool renderSceneToFile(const QString &path, const QPixmap &picture) const;
    // The cropped content, with a band and the watermark when there are
    // captions (their texts are not drawn).
    bool saveCroppedPng(const QString &path, const QColor &background, const QStringList &captions) const;
    // A4 pages of 1670 units (1750 on the first) with 80 units of overlap;
    // white items print grey. The painter's result.
    bool savePdf(const QString &path, int validPages);
    // The runs of bands holding content, stacked with one empty band above
    // each; with alsoPng the transparent picture beside the file as .png.
    bool saveTeachingReport(const QString &path, const QColor &background, bool alsoPng,
                            const QRectF &viewSceneRect) const;

    // Items of the drawn kinds whose stroke (or fill) colour equals the
    // match become #737373; pictures, marks, media and translucent colours
    // stay.
    static ItemColourChanges findItemsAndChangeColor(const QColor &match, const QList<QPointer<BaseItemData>> &items,
                                                     bool fill);
    static void changeItemsColor(const ItemColourChanges &changes, bool fill);

    static constexpr int kPdfFirstSlice = 1670;
    static constexpr int kPdfLaterSlice = 1780;
    static constexpr int kPdfOverlap = 80;
    static constexpr int kPdfPageContentHeight = 590;
    static constexpr double kReportScanLimit = 29500.0;

private:
    bool isBoardTypeOne() const;
    QString boardName() const;
    // The scene itself; null once it is gone.
    QGraphicsScene *graphics() const;

    BoardFaceLink<BoardSceneFace> m_scene;
    BoardFaceLink<BoardSelectionFace> m_control;
    QString m_pdfName;
    double m_pdfStart = 0.0;
    double m_pdfEnd = 0.0;
};

} // namespace VyoPainterBase
