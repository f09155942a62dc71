/*
 * Keeps one table of file kinds that serves both the file dialog and the look-up by suffix. The
 * dialog text joins the rows' translated labels and patterns; a look-up walks a fixed order of
 * rows and takes the first that lists the suffix. A new suffix therefore belongs in its kind's
 * row, for the look-up, and in the "All Files" row, for the dialog.
 */
#include "FileFilterTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct FileFilterEntry
{
    // Source text only: the macro marks it for translation and filterText translates it on use,
    // with the same context name.
    const char *label;
    const char *patterns;
    SupportedFileType::Code kind;
};

// Indexed by FileFilterTable::Entry. Pictures give the animated kind for "webp".
const FileFilterEntry kEntries[] = {
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "All Files"),
     "(*.ppt *.pptx *.pptm *.odp *.doc *.docx *.odt *.epub *.pdf *.jpg *.jpeg *.bmp *.png *.svg *.webp *.mp3 *.wav *.wma *.aac "
     "*.flac *.m4a *.oga *.opus *.mp4 *.3gp *.mpg *.mpeg *.3g2 *.avi *.flv *.wmv *.h264 *.m4v *.mj2 *.mov *.ogg *.rm "
     "*.qt *.vob *.webm)",
     SupportedFileType::NoFileType},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "PPT"), "(*.ppt *.pptx *.pptm *.odp)", SupportedFileType::SlideShow},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Word"), "(*.doc *.docx *.odt)", SupportedFileType::WordDocument},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Epub"), "(*.epub)", SupportedFileType::EBook},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Pdf"), "(*.pdf)", SupportedFileType::Pdf},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Image Files"), "(*.jpg *.jpeg *.bmp *.png *.svg *.webp)",
     SupportedFileType::Picture},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Audio Files"),
     "(*.mp3 *.wav *.wma *.aac *.flac *.m4a *.oga *.opus)", SupportedFileType::Audio},
    {QT_TRANSLATE_NOOP("ContentContainerWidget", "Video Files"),
     "(*.mp4 *.3gp *.mpg *.mpeg *.3g2 *.avi *.flv *.wmv *.h264 *.m4v *.mj2 *.mov *.ogg "
     "*.rm *.qt *.vob *.webm)",
     SupportedFileType::Video},
};

// AllFiles is left out on purpose: it lists each suffix and would answer NoFileType. As "ogg"
// stands only in the video row it gives Video, while "oga" gives Audio.
const FileFilterTable::Entry kLocalKindOrder[] = {FileFilterTable::Ppt,   FileFilterTable::Word,
                                                  FileFilterTable::Epub,  FileFilterTable::Pdf,
                                                  FileFilterTable::Image, FileFilterTable::Audio,
                                                  FileFilterTable::Video};
const FileFilterTable::Entry kMediaLibraryKindOrder[] = {FileFilterTable::Image, FileFilterTable::Audio,
                                                         FileFilterTable::Video};

// Exact suffix match against the entry's listed patterns: a part of a listed
// suffix or of the label is no match.
bool entryListsSuffix(const FileFilterEntry &entry, const QString &suffix)
{
    // "(*.ppt *.pptx)" becomes "*.ppt" and "*.pptx", and mid(2) drops the "*." before comparing.
    // So "PPTX" matches, while "pp" and ".pptx" do not.
    const QString patterns = QString::fromLatin1(entry.patterns).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    for (const QString &pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (pattern.mid(2).compare(suffix, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

SupportedFileType::Code kindOfEntry(const FileFilterEntry &entry, const QString &suffix)
{
    // The image row holds one kind for its six suffixes, so "png" gives Picture and "webp" is told
    // apart here.
    if (entry.kind == SupportedFileType::Picture && suffix.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0)
        return SupportedFileType::WebpPicture;
    return entry.kind;
}

// Takes the array by reference, which keeps its length N for the loop, so both orders share one
// search.
template <std::size_t N>
SupportedFileType::Code kindIn(const FileFilterTable::Entry (&order)[N], const QString &suffix)
{
    for (FileFilterTable::Entry entry : order) {
        if (entryListsSuffix(kEntries[entry], suffix))
            return kindOfEntry(kEntries[entry], suffix);
    }
    return SupportedFileType::NoFileType;
}

} // namespace

QString FileFilterTable::filterText(Entry entry)
{
    const FileFilterEntry &row = kEntries[entry];
    return QCoreApplication::translate("ContentContainerWidget", row.label) + QLatin1String(row.patterns);
}

QString FileFilterTable::dialogFilter()
{
    QStringList entries;
    // The order of this list is the order of the dialog's entries; ";;" is what Qt's file dialogs
    // expect between filters.
    for (Entry entry : {AllFiles, Ppt, Word, Epub, Pdf, Image, Audio, Video})
        entries << filterText(entry);
    return entries.join(QStringLiteral(";;"));
}

SupportedFileType::Code FileFilterTable::localKindOf(const QString &suffix)
{
    // The suffix comes without its dot, in either case.
    return kindIn(kLocalKindOrder, suffix);
}

SupportedFileType::Code FileFilterTable::mediaLibraryKindOf(const QString &suffix)
{
    return kindIn(kMediaLibraryKindOrder, suffix);
}
