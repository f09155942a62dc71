#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <QStringView>

class CurrentSceneSubtitleRuler;

// How narration captions are laid out on an output picture of one size: at
// most two centred lines in a font that follows the picture size, broken
// where Chinese and English text allow it.
//
// The base font size is process-wide (any thread). A layout object measures
// for one output size; make one per call site and thread.
class CurrentSceneSubtitleLayout
{
public:
    static constexpr int kDefaultBaseFontSize = 36;
    static constexpr int kMaxBaseFontSize = 720;

    // Any thread. A size below 1 or above 720 stores the default.
    static void setSubtitleBaseFontSize(int px);
    static int subtitleBaseFontSize();

    // Line ends become spaces, then the text is trimmed.
    static QString normalizeSubtitleText(const QString &text);
    // Line ends become spaces, one for one.
    static QString lineEndsAsSpaces(const QString &text);

    explicit CurrentSceneSubtitleLayout(const QSize &outputSize);

    double subtitleScale() const { return m_scale; }
    double subtitleTextAreaWidth() const { return m_textAreaWidth; }
    double subtitleLineWidth() const { return m_lineWidth; }
    QFont subtitleFont() const { return m_font; }

    // The text fits in one line, or in two at an allowed break.
    bool subtitleCaptionFits(const QString &text) const;
    // The same for the stretch [from, to) of a text measured once (line ends
    // already spaces), as a search over many stretches of it asks.
    bool subtitleCaptionFits(const CurrentSceneSubtitleRuler &ruler, int from, int to) const;
    // The caption with at most one line feed, or empty when a strict layout
    // finds none. preferred: break positions in text that cost 500 less.
    QString layoutSubtitleCaption(const QString &text, const QList<int> &preferred, bool relaxed) const;
    // Strict layout, else relaxed.
    QString formatSubtitleCueText(const QString &text, const QList<int> &preferred) const;
    // Both for the stretch [from, to) of a measured text; preferred counts from `from`.
    QString layoutSubtitleCaption(const CurrentSceneSubtitleRuler &ruler, int from, int to,
                                  const QList<int> &preferred, bool relaxed) const;
    QString formatSubtitleCueText(const CurrentSceneSubtitleRuler &ruler, int from, int to,
                                  const QList<int> &preferred) const;
    // The caption as the canvas draws it: each line centred on W / 2, the
    // whole fitted into the line width and 0.8 of the height, its bottom at
    // the bottom margin. A text of more than two lines is laid out again.
    QPainterPath subtitleTextPath(const QString &text) const;
    // Below the caption: max(64 × scale, outline allowance + 2 × scale).
    double subtitleBottomMargin() const;

private:
    static QFont captionFont(int pixelSize);

    QSize m_outputSize;
    double m_scale;
    double m_textAreaWidth;
    double m_lineWidth;
    QFont m_font;
    QFontMetricsF m_metrics;
};
