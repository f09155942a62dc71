#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QSize>
#include <QString>

// How narration captions are laid out on an output picture of one size: at
// most two centred lines in a font that follows the picture size, broken
// where Chinese and English text allow it.
//
// The base font size is process-wide (any thread). A layout object measures
// for one output size and remembers the widths it measured, as the cue search
// measures the same stretches of text again and again; make one per call site
// and thread.
class CurrentSceneSubtitleLayout
{
public:
    static constexpr int kDefaultBaseFontSize = 36;
    static constexpr int kMaxBaseFontSize = 720;

    // Costs of ending one line with a text and starting the next with another.
    enum BreakPenalty
    {
        ForbiddenBreak = 1000000,   // the two sides must stay on one line
        DiscouragedBreak = 260,     // separates words that belong together
        OrdinaryBreak = 80,
        ConjunctionBreak = 40,      // before "and", "but", ...
        CommaBreak = 0,             // after a comma
    };

    // Any thread. A size below 1 or above 720 stores the default.
    static void setSubtitleBaseFontSize(int px);
    static int subtitleBaseFontSize();

    // Line ends become spaces, then the text is trimmed.
    static QString normalizeSubtitleText(const QString &text);
    static int subtitleBreakPenalty(const QString &left, const QString &right);
    // Line-break opportunities strictly inside the text, ascending.
    static QList<int> lineBreakOpportunities(const QString &text);
    // Closing quotes and brackets removed from the end, one at a time.
    static QString withoutClosingMarks(const QString &text);
    static bool isOpeningMark(QChar c);       // an opening quote or bracket
    static bool isSentenceEndMark(QChar c);   // 。！？!?

    explicit CurrentSceneSubtitleLayout(const QSize &outputSize);

    double subtitleScale() const { return m_scale; }
    double subtitleTextAreaWidth() const { return m_textAreaWidth; }
    double subtitleLineWidth() const { return m_lineWidth; }
    QFont subtitleFont() const { return m_font; }
    // The horizontal advance of the text in the caption font.
    double textWidth(const QString &text) const;

    // The text fits in one line, or in two at an allowed break.
    bool subtitleCaptionFits(const QString &text) const;
    // The caption with at most one line feed, or empty when a strict layout
    // finds none. preferred: break positions in text that cost 500 less.
    QString layoutSubtitleCaption(const QString &text, const QList<int> &preferred, bool relaxed) const;
    // Strict layout, else relaxed.
    QString formatSubtitleCueText(const QString &text, const QList<int> &preferred) const;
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
    mutable QHash<QString, double> m_widths;
};
