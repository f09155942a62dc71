#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Where narration captions may break and what a break costs, by the Chinese
// and English rules of the caption layout: plain text rules, with no font.
class CurrentSceneSubtitleBreaks
{
public:
    // Costs of ending one line with a text and starting the next with another.
    enum BreakPenalty
    {
        ForbiddenBreak = 1000000,   // the two sides must stay on one line
        DiscouragedBreak = 260,     // separates words that belong together
        OrdinaryBreak = 80,
        ConjunctionBreak = 40,      // before "and", "but", ...
        CommaBreak = 0,             // after a comma
    };

    // How many characters at the end of the trimmed left side and at the
    // start of the trimmed right one a penalty reads: longer sides that agree
    // there cost the same.
    struct BreakReach
    {
        int left = 1;
        int right = 1;
    };
    static int subtitleBreakPenalty(QStringView left, QStringView right, BreakReach *reach = nullptr);
    // Line-break opportunities strictly inside the text, ascending.
    static QList<int> lineBreakOpportunities(const QString &text);
    // Closing quotes and brackets removed from the end, one at a time (a
    // view into text).
    static QStringView withoutClosingMarks(QStringView text);
    static bool isOpeningMark(QChar c);       // an opening quote or bracket
    static bool isSentenceEndMark(QChar c);   // 。！？!?
};
