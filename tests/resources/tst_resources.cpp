// The resource-path check: every resource path (":/" and on) that code, style
// sheets and forms name must be held by some .qrc of the tree, and every file a .qrc
// lists must exist on disk. Paths built at run time (holding "%" or "*") and
// folders (ending in "/") are not checked.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct SourceTree
{
    QStringList sources;   // .cpp .h .qss .ui
    QStringList qrcs;
};

struct ResourceReport
{
    QStringList unheld;          // "file:line: :/path" named in code, held by no .qrc
    QStringList missingOnDisk;   // "file.qrc:line: entry" listed by a .qrc, absent on disk
};

const QStringList kSourceSuffixes = {QStringLiteral("cpp"), QStringLiteral("h"),
                                     QStringLiteral("qss"), QStringLiteral("ui")};

// Build trees hold generated copies; they are recognised by name at the top
// and by their CMake cache anywhere.
bool isSkippedFolder(const QFileInfo &folder, bool topLevel)
{
    if (folder.fileName() == QLatin1String(".git"))
        return true;
    if (topLevel && folder.fileName().startsWith(QLatin1String("build")))
        return true;
    return QFileInfo::exists(folder.filePath() + QStringLiteral("/CMakeCache.txt"));
}

void walkFolder(const QString &path, bool topLevel, SourceTree *tree)
{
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

SourceTree walkTree(const QString &root)
{
    SourceTree tree;
    walkFolder(root, true, &tree);
    return tree;
}

bool isConcretePath(const QString &path)
{
    return !path.contains(QLatin1Char('%')) && !path.contains(QLatin1Char('*'))
        && !path.endsWith(QLatin1Char('/'));
}

// A double-quoted text starting with ":/" (not an escaped quote inside another
// literal), a style-sheet url(...), and, in forms, an element's text.
QList<QRegularExpression> patternsFor(const QString &file)
{
    QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral("(?<!\\\\)\"(:/[^\"\\\\\\n]*)\"")),
        QRegularExpression(QStringLiteral("url\\(\\s*[\"']?(:/[^\"'()\\s\\\\]+)")),
    };
    if (file.endsWith(QLatin1String(".ui")))
        patterns << QRegularExpression(QStringLiteral(">\\s*(:/[^<\\s]+)\\s*<"));
    return patterns;
}

QString resourcePath(const QString &prefix, const QString &name)
{
    return QLatin1Char(':') + QDir::cleanPath(QLatin1Char('/') + prefix + QLatin1Char('/') + name);
}

// Adds what one <file> entry puts into the resource system: the file itself,
// or every file below a listed folder.
void addEntry(const QString &qrcDir, const QString &prefix, const QString &entry, const QString &alias,
              QSet<QString> *held)
{
    const QString name = alias.isEmpty() ? entry : alias;
    const QFileInfo onDisk(qrcDir + QLatin1Char('/') + entry);
    if (!onDisk.isDir()) {
        held->insert(resourcePath(prefix, name));
        return;
    }
    const QDir folder(onDisk.filePath());
    QDirIterator it(onDisk.filePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        held->insert(resourcePath(prefix, name + QLatin1Char('/') + folder.relativeFilePath(it.next())));
}

void scanQrc(const QDir &root, const QString &qrcPath, QSet<QString> *held, ResourceReport *report)
{
    const QString shown = root.relativeFilePath(qrcPath);
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        report->missingOnDisk << shown + QStringLiteral(":0: cannot be read");
        return;
    }
    const QString qrcDir = QFileInfo(qrcPath).absolutePath();
    QXmlStreamReader xml(&file);
    QString prefix = QStringLiteral("/");
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            continue;
        }
        if (xml.name() != QLatin1String("file"))
            continue;
        const qint64 line = xml.lineNumber();
        const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
        const QString entry = xml.readElementText().trimmed();
        if (!QFileInfo::exists(qrcDir + QLatin1Char('/') + entry))
            report->missingOnDisk << QStringLiteral("%1:%2: %3").arg(shown).arg(line).arg(entry);
        addEntry(qrcDir, prefix, entry, alias, held);
    }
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
        for (; slash > 1; slash = path.lastIndexOf(QLatin1Char('/'), slash - 1))
            folders.insert(path.left(slash));
    }
    return folders;
}

void scanSource(const QDir &root, const QString &sourcePath, const QSet<QString> &held,
                const QSet<QString> &heldFolders, ResourceReport *report)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString shown = root.relativeFilePath(sourcePath);
    const QList<QRegularExpression> patterns = patternsFor(sourcePath);
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        QStringList named;   // a quoted path inside url() matches two patterns: report it once
        for (const QRegularExpression &pattern : patterns) {
            QRegularExpressionMatchIterator it = pattern.globalMatch(line);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                if (!named.contains(path))
                    named << path;
            }
        }
        for (const QString &path : qAsConst(named)) {
            const QString clean = QDir::cleanPath(path);
            if (isConcretePath(path) && !held.contains(clean) && !heldFolders.contains(clean))
                report->unheld << QStringLiteral("%1:%2: %3").arg(shown).arg(lineNumber).arg(path);
        }
    }
}

// Resources that no .qrc of the tree lists: Qt's own, and those the build
// generates. One path per line in "resources-held-elsewhere.txt" at the top of
// the tree; "#" starts a comment.
void addHeldElsewhere(const QDir &root, QSet<QString> *held)
{
    QFile file(root.filePath(QStringLiteral("resources-held-elsewhere.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.startsWith(QLatin1String(":/")))
            held->insert(QDir::cleanPath(line));
    }
}

ResourceReport checkTree(const QString &rootPath)
{
    const QDir root(rootPath);
    const SourceTree tree = walkTree(rootPath);
    ResourceReport report;
    QSet<QString> held;
    addHeldElsewhere(root, &held);
    for (const QString &qrc : tree.qrcs)
        scanQrc(root, qrc, &held, &report);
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
    ResourceReport m_tree;
};

void TestResources::initTestCase()
{
    m_tree = checkTree(QStringLiteral(OCUVI_SOURCE_DIR));
}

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
    QTest::newRow("built at run time or a folder") << kFixtureQrc << "src/page.cpp"
        << "QString(\"@/fix/%1.png\").arg(n); QDir(\"@/fix/\"); filter(\"@/fix/*.png\");\n"
        << none << none;
    QTest::newRow("style sheet urls") << kFixtureQrc << "style/look.qss"
        << "QWidget{background:url(@/fix/img/a.png);}\nQLabel{image:url(\"@/fix/none.png\");}\n"
        << QStringList{"style/look.qss:2: :/fix/none.png"} << none;
    QTest::newRow("form element text") << kFixtureQrc << "forms/main.ui"
        << "<iconset><normaloff>@/fix/missing.png</normaloff></iconset>\n"
        << QStringList{"forms/main.ui:1: :/fix/missing.png"} << none;
    QTest::newRow("build trees are skipped") << kFixtureQrc << "build-x/moc_page.cpp"
        << "QPixmap(\"@/fix/gone.png\");\n" << none << none;
    QTest::newRow("qrc without prefix") << "<RCC><qresource><file>img/a.png</file></qresource></RCC>\n"
        << "src/page.cpp" << "QPixmap(\"@/img/a.png\"); QPixmap(\"@/fix/img/a.png\");\n"
        << QStringList{"src/page.cpp:1: :/fix/img/a.png"} << none;
    QTest::newRow("listed as held elsewhere") << kFixtureQrc << "src/page.cpp"
        << "load(\"@/fix/made.bin\"); load(\"@/fix/unmade.bin\");\n"
        << QStringList{"src/page.cpp:1: :/fix/unmade.bin"} << none;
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
    QVERIFY(writeFixture(root + '/' + sourceName, source));

    const ResourceReport report = checkTree(root);
    QCOMPARE(report.unheld, unheld);
    QCOMPARE(report.missingOnDisk, missingOnDisk);
}

void TestResources::namedPathsAreHeld()
{
    if (!m_tree.unheld.isEmpty())
        QFAIL(qPrintable(QStringLiteral("resource paths that no .qrc holds:\n") + m_tree.unheld.join('\n')));
}

void TestResources::qrcEntriesExist()
{
    if (!m_tree.missingOnDisk.isEmpty())
        QFAIL(qPrintable(QStringLiteral(".qrc entries missing on disk:\n") + m_tree.missingOnDisk.join('\n')));
}

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
