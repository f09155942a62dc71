// The resource-path check: every resource path (":/" and on) that code, style
// sheets and forms name must be held by some .qrc of the tree, and every file a .qrc
// lists must exist on disk. Also checked are names built from a folder the same
// file (or its header or source) names and a literal ("folder + "a.png""), and
// numbered names whose number runs over a "for" loop's range
// ("...%1.png").arg(i)). Other paths built at run time (holding "%" or "*") and
// folders (ending in "/") are not checked.

#include "BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Paths keep the root as their prefix and come in walk order, with each folder's entries sorted by
// name, so findings come out in the same order from run to run.
struct SourceTree
{
    QStringList sources;   // .cpp .h .qss .ui
    QStringList qrcs;
};

// Both lists empty means the tree passes. The fixture test compares the strings whole, so a change
// to their format has to be made in its expected rows too.
struct ResourceReport
{
    QStringList unheld;          // "file:line: :/path" named in code, held by no .qrc
    QStringList missingOnDisk;   // "file.qrc:line: entry" listed by a .qrc, absent on disk
};

// Matched case-sensitively against the text after the last dot. Files ending in "qrc" are sorted
// out before this list is asked.
const QStringList kSourceSuffixes = {QStringLiteral("cpp"), QStringLiteral("h"),
                                     QStringLiteral("qss"), QStringLiteral("ui")};

// Build trees hold generated copies; they are recognised by name at the top
// and by their CMake cache anywhere.
bool isSkippedFolder(const QFileInfo &folder, bool topLevel)
{
    if (folder.fileName() == QLatin1String(".git"))
        return true;
    // Only folders directly below the root are judged by name: "build-x" at the top is skipped,
    // while "src/build" is still walked unless it holds a CMake cache.
    if (topLevel && folder.fileName().startsWith(QLatin1String("build")))
        return true;
    return QFileInfo::exists(folder.filePath() + QStringLiteral("/CMakeCache.txt"));
}

// Recurses depth first and appends to the one tree passed down. topLevel describes the children of
// path, so the recursive call passes false.
void walkFolder(const QString &path, bool topLevel, SourceTree *tree)
{
    // Leaving out symbolic links keeps a link to a parent folder from sending the recursion round
    // in a circle. Hidden entries are included, which is why ".git" needs its own test in
    // isSkippedFolder.
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (!isSkippedFolder(entry, topLevel))
                walkFolder(entry.filePath(), false, tree);
            continue;
        }
        if (entry.suffix() == QLatin1String("qrc"))
            tree->qrcs << entry.filePath();
        else if (kSourceSuffixes.contains(entry.suffix()))
            tree->sources << entry.filePath();
    }
}

// The root itself is not put to isSkippedFolder, so a root whose own name starts with "build" is
// still walked.
SourceTree walkTree(const QString &root)
{
    SourceTree tree;
    walkFolder(root, true, &tree);
    return tree;
}

// Needs the path as the source wrote it: QDir::cleanPath drops a trailing "/", after which a
// folder would pass for a file.
bool isConcretePath(const QString &path)
{
    return !path.contains(QLatin1Char('%')) && !path.contains(QLatin1Char('*'))
        && !path.endsWith(QLatin1Char('/'));
}

// A double-quoted text starting with ":/" (not an escaped quote inside another
// literal), a style-sheet url(...), and, in forms, an element's text.
QList<QRegularExpression> patternsFor(const QString &file)
{
    // Group 1 is the path in each pattern, which namedOnLine relies on. The first needs its
    // closing quote on the same line and refuses a backslash inside, so a literal with an escape
    // is not matched. In the second the quote is optional, since style sheets allow a bare
    // url(:/a.png).
    QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral("(?<!\\\\)\"(:/[^\"\\\\\\n]*)\"")),
        QRegularExpression(QStringLiteral("url\\(\\s*[\"']?(:/[^\"'()\\s\\\\]+)")),
    };
    // Forms hold paths as plain element text, such as <normaloff>:/fix/a.png</normaloff>, which
    // neither pattern above would see.
    if (file.endsWith(QLatin1String(".ui")))
        patterns << QRegularExpression(QStringLiteral(">\\s*(:/[^<\\s]+)\\s*<"));
    return patterns;
}

// cleanPath folds the doubled slashes, so prefixes with or without a leading "/" give one
// spelling: "/fix" and "img/a.png" give ":/fix/img/a.png", and an empty prefix gives
// ":/img/a.png". Lookups in the held set depend on that single spelling.
QString resourcePath(const QString &prefix, const QString &name)
{
    return QLatin1Char(':') + QDir::cleanPath(QLatin1Char('/') + prefix + QLatin1Char('/') + name);
}

// Adds what one <file> entry puts into the resource system: the file itself,
// or every file below a listed folder.
void addEntry(const QString &qrcDir, const QString &prefix, const QString &entry, const QString &alias,
              QSet<QString> *held)
{
    // An alias replaces the whole entry path. "img/b.png" with alias "logo.png" is held as
    // ":/fix/logo.png" and no longer as ":/fix/img/b.png".
    const QString name = alias.isEmpty() ? entry : alias;
    const QFileInfo onDisk(qrcDir + QLatin1Char('/') + entry);
    // An absent file also takes this branch and counts as held, so it is reported once as missing
    // on disk and not again at each place that names it.
    if (!onDisk.isDir()) {
        held->insert(resourcePath(prefix, name));
        return;
    }
    const QDir folder(onDisk.filePath());
    QDirIterator it(onDisk.filePath(), QDir::Files, QDirIterator::Subdirectories);
    // The path below the listed folder is kept: entry "icons" with "small/c.svg" on disk becomes
    // ":/fix/icons/small/c.svg". An alias on the folder takes the place of "icons".
    while (it.hasNext())
        held->insert(resourcePath(prefix, name + QLatin1Char('/') + folder.relativeFilePath(it.next())));
}

// Reads one .qrc in a single forward pass, adding to held and noting problems in report as it
// goes. A file that breaks off halfway still contributes the entries read before the break.
void scanQrc(const QDir &root, const QString &qrcPath, QSet<QString> *held, ResourceReport *report)
{
    const QString shown = root.relativeFilePath(qrcPath);
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // There is no line to point at, so 0 stands in and keeps the "file:line: text" form.
        report->missingOnDisk << shown + QStringLiteral(":0: cannot be read");
        return;
    }
    // Entries are relative to the folder of their .qrc, not to the root of the tree.
    const QString qrcDir = QFileInfo(qrcPath).absolutePath();
    QXmlStreamReader xml(&file);
    QString prefix = QStringLiteral("/");
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            // Set anew at each <qresource>. Without a prefix attribute the value is empty, so the
            // prefix of an earlier block does not carry over.
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            continue;
        }
        if (xml.name() != QLatin1String("file"))
            continue;
        // Taken before readElementText, which moves the reader on to the closing tag and could
        // give a later line.
        const qint64 line = xml.lineNumber();
        const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
        const QString entry = xml.readElementText().trimmed();
        if (!QFileInfo::exists(qrcDir + QLatin1Char('/') + entry))
            report->missingOnDisk << QStringLiteral("%1:%2: %3").arg(shown).arg(line).arg(entry);
        addEntry(qrcDir, prefix, entry, alias, held);
    }
    // atEnd() is also true after an error, so the loop ends in the same way for a complete file
    // and a broken one; only this test tells them apart.
    if (xml.hasError())
        report->missingOnDisk << QStringLiteral("%1:%2: broken XML: %3").arg(shown).arg(xml.lineNumber())
                                     .arg(xml.errorString());
}

// Every folder above a held file: code may name a resource folder without its
// trailing "/" and add the file names itself.
QSet<QString> foldersOf(const QSet<QString> &held)
{
    QSet<QString> folders;
    for (const QString &path : held) {
        int slash = path.lastIndexOf(QLatin1Char('/'));
        // Cuts at each slash from the right: ":/fix/icons/small/c.svg" gives ":/fix/icons/small",
        // ":/fix/icons" and ":/fix". The slash at index 1 belongs to ":/" itself and ends the
        // loop, so the bare root is not added.
        for (; slash > 1; slash = path.lastIndexOf(QLatin1Char('/'), slash - 1))
            folders.insert(path.left(slash));
    }
    return folders;
}

// Names given a resource folder: "const char kFolder[] = ":/a/"",
// "QString m_folder = QStringLiteral(":/a/")", "m_folder(QStringLiteral(":/a/"))".
QHash<QString, QString> foldersNamedIn(const QString &text)
{
    // The literal must end in "/", which is what marks it as a folder. A call such as
    // QDir(":/fix/") matches too and yields the name "QDir"; that has an effect only where the
    // name itself is followed by "+". The whole text is searched, so a definition may run over
    // several lines.
    static const QRegularExpression definition(QStringLiteral(
        "\\b([A-Za-z_]\\w*)\\s*(?:\\[\\s*\\])?\\s*(?:=|\\()\\s*(?:(?:QStringLiteral|QLatin1String|QString)\\s*\\()?"
        "\\s*\"(:/[^\"\\\\\\n]*/)\""));
    QHash<QString, QString> folders;
    QRegularExpressionMatchIterator it = definition.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // When a name is defined twice in one text, the later definition wins.
        folders.insert(match.captured(1), match.captured(2));
    }
    return folders;
}

// A file that cannot be opened reads as empty text. foldersFor relies on this for a source without
// a matching header, which then simply adds no names.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// A header's folder members are used in its source and the other way round.
QHash<QString, QString> foldersFor(const QString &sourcePath, const QString &text)
{
    QHash<QString, QString> folders = foldersNamedIn(text);
    const QFileInfo info(sourcePath);
    const QString sibling = info.suffix() == QLatin1String("h") ? QStringLiteral("cpp") : QStringLiteral("h");
    const QString siblingPath = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + sibling;
    // Forms and style sheets have no sibling to read. Where both files define the same name, the
    // sibling's folder replaces the one found in this text.
    if (info.suffix() == QLatin1String("h") || info.suffix() == QLatin1String("cpp"))
        folders.insert(foldersNamedIn(readText(siblingPath)));
    return folders;
}

// The numbers a "for (int i = first; i < last; ...)" loop runs over, found on
// the lines just before lineIndex; empty when there is no such loop.
QList<int> loopRange(const QStringList &lines, int lineIndex, const QString &variable)
{
    // Both bounds must be plain digits and the variable an int compared with < or <=. A loop up to
    // a constant or a size() does not match, and its names stay unchecked.
    const QRegularExpression loop(QStringLiteral("for\\s*\\(\\s*int\\s+%1\\s*=\\s*(\\d+)\\s*;\\s*%1\\s*(<=?)\\s*(\\d+)")
                                      .arg(QRegularExpression::escape(variable)));
    constexpr int kLinesBack = 6;
    // Searches upwards from the line itself, so a loop written on one line is found and the
    // nearest of several loops over the same variable wins.
    for (int i = lineIndex; i >= qMax(0, lineIndex - kLinesBack); --i) {
        const QRegularExpressionMatch match = loop.match(lines.at(i));
        if (!match.hasMatch())
            continue;
        // Turns "<" into an inclusive bound: "k = 0; k < 1" gives last 0 and the single number 0,
        // while "i = 1; i <= 3" gives 1, 2 and 3. The loop's step is not read.
        const int last = match.captured(3).toInt() - (match.captured(2) == QLatin1String("<") ? 1 : 0);
        QList<int> numbers;
        for (int n = match.captured(1).toInt(); n <= last; ++n)
            numbers << n;
        return numbers;
    }
    return {};
}

// A literal's names: itself, or with "%1" taken over the loop range of the
// ".arg(i)" that follows it. Empty when it cannot be known.
QStringList expandNumbered(const QString &literal, const QString &after, const QStringList &lines, int lineIndex)
{
    if (!literal.contains(QLatin1Char('%')))
        return {literal};
    // Anchored to the text right after the literal, past any closing brackets: for
    // QString("f%1.svg").arg(i) that text is ").arg(i)" and the capture is "i". An expression such
    // as .arg(i + 1) does not match.
    static const QRegularExpression numberedArg(QStringLiteral("^\\s*\\)*\\s*\\.arg\\(\\s*([A-Za-z_]\\w*)\\s*\\)"));
    const QRegularExpressionMatch arg = numberedArg.match(after);
    // A second placeholder, another "%" form or an unreadable argument leaves the name unknown.
    // The empty result means it is left out of the check, not reported.
    if (literal.count(QLatin1Char('%')) != 1 || !literal.contains(QLatin1String("%1")) || !arg.hasMatch())
        return {};
    QStringList names;
    for (int n : loopRange(lines, lineIndex, arg.captured(1)))
        names << QString(literal).replace(QLatin1String("%1"), QString::number(n));
    return names;
}

// Paths a line names: resource literals, and folder names followed by "+"
// and a file-name literal.
QStringList namedOnLine(const QStringList &lines, int index, const QList<QRegularExpression> &patterns,
                        const QHash<QString, QString> &folders)
{
    // A name must begin with a word character or "%" and have an extension. In kFolder + name +
    // ".png" the literal starts with a dot, so that run-time name is passed over.
    static const QRegularExpression fileLiteral(QStringLiteral("\"([\\w%][\\w%\\-./]*\\.\\w+)\""));
    const QString &line = lines.at(index);
    QStringList named;   // a quoted path inside url() matches two patterns: report it once
    const auto add = [&named](const QStringList &paths) {
        for (const QString &path : paths) {
            if (!named.contains(path))
                named << path;
        }
    };
    for (const QRegularExpression &pattern : patterns) {
        QRegularExpressionMatchIterator it = pattern.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // The rest of the line goes along because a ".arg(i)" that fills the placeholder
            // stands behind the match.
            add(expandNumbered(match.captured(1), line.mid(match.capturedEnd(0)), lines, index));
        }
    }
    for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder) {
        // The optional bracket lets QLatin1String(kFolder) + "a.png" count as a use. The tail ends
        // at the first ";", so literals of the next statement on the line are not joined to this
        // folder.
        const QRegularExpression use(
            QStringLiteral("\\b%1\\b\\s*\\)?\\s*\\+([^;]*)").arg(QRegularExpression::escape(folder.key())));
        QRegularExpressionMatchIterator uses = use.globalMatch(line);
        while (uses.hasNext()) {
            const QString tail = uses.next().captured(1);
            QRegularExpressionMatchIterator literals = fileLiteral.globalMatch(tail);
            while (literals.hasNext()) {
                const QRegularExpressionMatch literal = literals.next();
                const QStringList names =
                    expandNumbered(literal.captured(1), tail.mid(literal.capturedEnd(0)), lines, index);
                // The folder value still has its trailing "/", so plain joining gives the path:
                // ":/fix/img/" and "gone.png" make ":/fix/img/gone.png".
                for (const QString &name : names)
                    add({folder.value() + name});
            }
        }
    }
    return named;
}

// Expects held and heldFolders to be complete already, as it reports at once whatever they lack.
void scanSource(const QDir &root, const QString &sourcePath, const QSet<QString> &held,
                const QSet<QString> &heldFolders, ResourceReport *report)
{
    const QString text = readText(sourcePath);
    const QString shown = root.relativeFilePath(sourcePath);
    const QList<QRegularExpression> patterns = patternsFor(sourcePath);
    // Gathered from the whole text before any line is looked at, so a folder defined below its
    // first use is still known there.
    const QHash<QString, QString> folders = foldersFor(sourcePath, text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        for (const QString &path : namedOnLine(lines, index, patterns, folders)) {
            const QString clean = QDir::cleanPath(path);
            // The lookup uses the cleaned spelling the sets hold, while the concrete test and the
            // report use the path as written. index counts from 0 and the reported line from 1.
            if (isConcretePath(path) && !held.contains(clean) && !heldFolders.contains(clean))
                report->unheld << QStringLiteral("%1:%2: %3").arg(shown).arg(index + 1).arg(path);
        }
    }
}

// Resources that no .qrc of the tree lists: Qt's own, and those the build
// generates. One path per line in "resources-held-elsewhere.txt" at the top of
// the tree; "#" starts a comment.
void addHeldElsewhere(const QDir &root, QSet<QString> *held)
{
    QFile file(root.filePath(QStringLiteral("resources-held-elsewhere.txt")));
    // The list is optional: a tree without it adds nothing here.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Keeps what stands before the first "#": "  :/fix/made.bin   # by the build" becomes
        // ":/fix/made.bin". Lines that do not then start with ":/" are ignored.
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.startsWith(QLatin1String(":/")))
            held->insert(QDir::cleanPath(line));
    }
}

// Runs the whole check in a fixed order. Each .qrc is read before the first source is scanned,
// because a source may name a resource from any of them.
ResourceReport checkTree(const QString &rootPath)
{
    const QDir root(rootPath);
    const SourceTree tree = walkTree(rootPath);
    ResourceReport report;
    QSet<QString> held;
    addHeldElsewhere(root, &held);
    for (const QString &qrc : tree.qrcs)
        scanQrc(root, qrc, &held, &report);
    // Derived only once held is final, so folders of the paths held elsewhere count as well.
    const QSet<QString> heldFolders = foldersOf(held);
    for (const QString &source : tree.sources)
        scanSource(root, source, held, heldFolders, &report);
    return report;
}

// Fixture texts write "@/" for ":/" so that this file names no resource itself.
QByteArray fixtureText(const QString &text)
{
    return QString(text).replace(QStringLiteral("@/"), QStringLiteral(":/")).toUtf8();
}

bool writeFixture(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An empty text writes 0 bytes and still succeeds; only -1 is a failure. A folder that could
    // not be made shows up here as a failed open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(fixtureText(text)) >= 0;
}

const QString kFixtureQrc = QStringLiteral(
    "<RCC>\n"
    "  <qresource prefix=\"/fix\">\n"
    "    <file>img/a.png</file>\n"
    "    <file alias=\"logo.png\">img/b.png</file>\n"
    "    <file>icons</file>\n"
    "  </qresource>\n"
    "</RCC>\n");

} // namespace

// Tests the checker on small made-up trees and then applies it to the real source tree. The real
// tree is walked once, in initTestCase, and the last two tests each judge one half of that result.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkerFindsProblems_data();
    void checkerFindsProblems();
    void namedPathsAreHeld();
    void qrcEntriesExist();

private:
    // Filled by initTestCase and only read afterwards.
    ResourceReport m_tree;
};

void TestResources::initTestCase()
{
    m_tree = checkTree(BuildPaths::sourceDir());
}

// Each row gives a .qrc, one source file and the exact findings expected. The column names must
// match those QFETCH asks for.
void TestResources::checkerFindsProblems_data()
{
    QTest::addColumn<QString>("qrc");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("unheld");
    QTest::addColumn<QStringList>("missingOnDisk");

    const QStringList none;
    QTest::newRow("held by its file entry") << kFixtureQrc << "src/page.cpp"
        << "QIcon icon(\"@/fix/img/a.png\");\n" << none << none;
    QTest::newRow("held by its alias") << kFixtureQrc << "src/page.cpp"
        << "QPixmap logo(\"@/fix/logo.png\");\n" << none << none;
    QTest::newRow("held below a listed folder") << kFixtureQrc << "src/page.cpp"
        << "QIcon(\"@/fix/icons/small/c.svg\");\n" << none << none;
    QTest::newRow("absent path") << kFixtureQrc << "src/page.cpp"
        << "// page\nQPixmap gone(\"@/fix/img/gone.png\");\n"
        << QStringList{"src/page.cpp:2: :/fix/img/gone.png"} << none;
    QTest::newRow("aliased file under its own name") << kFixtureQrc << "src/page.cpp"
        << "QPixmap(\"@/fix/img/b.png\");\n" << QStringList{"src/page.cpp:1: :/fix/img/b.png"} << none;
    QTest::newRow("a folder without its slash") << kFixtureQrc << "src/page.cpp"
        << "QString(\"@/fix/icons/small\"); QString(\"@/fix/icon\");\n"
        << QStringList{"src/page.cpp:1: :/fix/icon"} << none;
    // No loop gives n its numbers, so expandNumbered returns nothing for the first path; the other
    // two are turned away by isConcretePath.
    QTest::newRow("built at run time or a folder") << kFixtureQrc << "src/page.cpp"
        << "QString(\"@/fix/%1.png\").arg(n); QDir(\"@/fix/\"); filter(\"@/fix/*.png\");\n"
        << none << none;
    QTest::newRow("style sheet urls") << kFixtureQrc << "style/look.qss"
        << "QWidget{background:url(@/fix/img/a.png);}\nQLabel{image:url(\"@/fix/none.png\");}\n"
        << QStringList{"style/look.qss:2: :/fix/none.png"} << none;
    QTest::newRow("form element text") << kFixtureQrc << "forms/main.ui"
        << "<iconset><normaloff>@/fix/missing.png</normaloff></iconset>\n"
        << QStringList{"forms/main.ui:1: :/fix/missing.png"} << none;
    // The path named is held by nothing, so walking into "build-x" would make this row fail.
    QTest::newRow("build trees are skipped") << kFixtureQrc << "build-x/moc_page.cpp"
        << "QPixmap(\"@/fix/gone.png\");\n" << none << none;
    QTest::newRow("qrc without prefix") << "<RCC><qresource><file>img/a.png</file></qresource></RCC>\n"
        << "src/page.cpp" << "QPixmap(\"@/img/a.png\"); QPixmap(\"@/fix/img/a.png\");\n"
        << QStringList{"src/page.cpp:1: :/fix/img/a.png"} << none;
    QTest::newRow("listed as held elsewhere") << kFixtureQrc << "src/page.cpp"
        << "load(\"@/fix/made.bin\"); load(\"@/fix/unmade.bin\");\n"
        << QStringList{"src/page.cpp:1: :/fix/unmade.bin"} << none;
    QTest::newRow("folder and a literal") << kFixtureQrc << "src/page.cpp"
        << "const char kFolder[] = \"@/fix/img/\";\nQPixmap(QLatin1String(kFolder) + QLatin1String(\"a.png\"));\n"
           "QPixmap(kFolder + \"gone.png\"); QPixmap(kFolder + name + \".png\");\n"
        << QStringList{"src/page.cpp:3: :/fix/img/gone.png"} << none;
    // The folder is defined only in the page.h that the test writes. "b.png" is reported because
    // the .qrc holds that file under its alias alone.
    QTest::newRow("folder member from the header") << kFixtureQrc << "src/page.cpp"
        << "#include \"page.h\"\nQIcon(m_strPictureFolder + \"b.png\"); QIcon(m_strPictureFolder + \"a.png\");\n"
        << QStringList{"src/page.cpp:2: :/fix/img/b.png"} << none;
    // The second loop covers only 0, and kFolder is defined on the last line, after its use.
    QTest::newRow("numbered over a loop") << kFixtureQrc << "src/page.cpp"
        << "for (int i = 1; i <= 3; ++i)\n    frames << QPixmap(QString(\"@/fix/icons/small/f%1.svg\").arg(i));\n"
           "for (int k = 0; k < 1; ++k)\n    QPixmap(kFolder + QStringLiteral(\"%1.png\").arg(k));\n"
           "const QString kFolder = QStringLiteral(\"@/fix/\");\n"
        << QStringList{"src/page.cpp:2: :/fix/icons/small/f1.svg", "src/page.cpp:2: :/fix/icons/small/f2.svg",
                       "src/page.cpp:2: :/fix/icons/small/f3.svg", "src/page.cpp:4: :/fix/0.png"}
        << none;
    QTest::newRow("qrc lists an absent file") << QString(kFixtureQrc).replace(
            QStringLiteral("<file>img/a.png</file>"), QStringLiteral("<file>img/lost.png</file>"))
        << "src/page.cpp" << "" << none << QStringList{"fix.qrc:3: img/lost.png"};
}

void TestResources::checkerFindsProblems()
{
    QFETCH(QString, qrc);
    QFETCH(QString, sourceName);
    QFETCH(QString, source);
    QFETCH(QStringList, unheld);
    QFETCH(QStringList, missingOnDisk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    QVERIFY(writeFixture(root + "/img/a.png", QString()));
    QVERIFY(writeFixture(root + "/img/b.png", QString()));
    QVERIFY(writeFixture(root + "/icons/small/c.svg", QString()));
    QVERIFY(writeFixture(root + "/fix.qrc", qrc));
    QVERIFY(writeFixture(root + "/resources-held-elsewhere.txt", "# generated\n  @/fix/made.bin   # by the build\n"));
    // Written for each row beside "src/page.cpp", so foldersFor finds it as that file's sibling.
    // Its own literal ends in "/" and is not itself reported.
    QVERIFY(writeFixture(root + "/src/page.h", "QString m_strPictureFolder = QStringLiteral(\"@/fix/img/\");\n"));
    QVERIFY(writeFixture(root + '/' + sourceName, source));

    const ResourceReport report = checkTree(root);
    // Order counts in this comparison, so the expected lists follow the order of files and lines
    // in the scan.
    QCOMPARE(report.unheld, unheld);
    QCOMPARE(report.missingOnDisk, missingOnDisk);
}

void TestResources::namedPathsAreHeld()
{
    // Lists all findings in one failure, so a single run shows everything there is to correct.
    if (!m_tree.unheld.isEmpty())
        QFAIL(qPrintable(QStringLiteral("resource paths that no .qrc holds:\n") + m_tree.unheld.join('\n')));
}

void TestResources::qrcEntriesExist()
{
    if (!m_tree.missingOnDisk.isEmpty())
        QFAIL(qPrintable(QStringLiteral(".qrc entries missing on disk:\n") + m_tree.missingOnDisk.join('\n')));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
