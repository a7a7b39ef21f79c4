// The layers as docs/architecture.md tables them: no source of a layer includes a layer its
// row does not name, and no layer compiles a source of another layer's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace {

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A layer is a folder of src/ (or a sub-folder, or a single file) with its row in the table;
// a file belongs to the longest of them that holds it.
QString layerOf(const QStringList& layers, const QString& rel) {
    QString best;
    for (const QString& l : layers)
        if ((rel == l || rel.startsWith(l + u'/')) && l.size() > best.size()) best = l;
    return best;
}

// Layer to the layers it may use, itself included. A row that names another folder's layer
// may use its sub-layers too (the host may use all of db); inside one folder's tree, each
// sub-layer is named.
QMap<QString, QStringList> allowedLayers() {
    QMap<QString, QStringList> allowed;
    QStringList above;
    static const QRegularExpression row(R"(^\| [\w ]+ \| `src/([\w/.]+)` \|.*\| ([^|]*) \|$)");
    for (const QString& line : read(TAVRO_SOURCE_DIR "/docs/architecture.md").split(u'\n')) {
        const auto m = row.match(line.trimmed());
        if (!m.hasMatch()) continue;
        const QString layer = m.captured(1);
        QString uses = m.captured(2);
        uses = uses.left(uses.indexOf(u'(') < 0 ? uses.size() : uses.indexOf(u'('));
        QStringList names{layer};
        if (uses.contains(QLatin1String("all of the above"))) names << above;
        for (const QString& word : uses.split(u',')) names << word.trimmed();
        allowed[layer] = names;
        above << layer;
    }
    return allowed;
}

// An include as the compiler finds it: beside the including file first, else from src/.
QString includedPath(const QString& folder, const QString& include) {
    const QString beside = QDir::cleanPath(folder + u'/' + include);
    return QFile::exists(TAVRO_SOURCE_DIR "/src/" + beside) ? beside : include;
}

bool mayUse(const QString& layer, const QStringList& names, const QString& used) {
    const QString tree = layer.section(u'/', 0, 0);
    for (const QString& n : names) {
        if (n == used) return true;
        if (n != tree && used.startsWith(n + u'/')) return true;
    }
    return false;
}

TEST(Layers, NoLayerReachesALayerItsRowDoesNotName) {
    const QMap<QString, QStringList> allowed = allowedLayers();
    ASSERT_GE(allowed.size(), 12) << "the layer table of docs/architecture.md was not read";
    const QStringList layers = allowed.keys();
    static const QRegularExpression include(R"re(^\s*#\s*include\s+"((?:\w+/)+[\w.]+)")re",
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression foreignSource(R"(((?:\.\./)+[\w/]+\.cpp))");
    QStringList faults;
    QDirIterator it(TAVRO_SOURCE_DIR "/src", {"*.h", "*.cpp", "CMakeLists.txt"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(TAVRO_SOURCE_DIR "/src").relativeFilePath(path);
        const QString layer = layerOf(layers, rel);
        if (layer.isEmpty()) {
            faults << rel + ": folder without a row in the layer table";
            continue;
        }
        ++files;
        const QString text = read(path);
        const bool cmake = rel.endsWith("CMakeLists.txt");
        const QString folder = rel.section(u'/', 0, -2);
        for (auto m = (cmake ? foreignSource : include).globalMatch(text); m.hasNext();) {
            const QString target = cmake ? QDir::cleanPath(folder + u'/' + m.next().captured(1))
                                         : includedPath(folder, m.next().captured(1));
            const QString used = layerOf(layers, target);
            if (cmake && !used.isEmpty() && used != layer)
                faults << rel + " compiles a source of " + used;
            else if (!used.isEmpty() && !mayUse(layer, allowed[layer], used))
                faults << rel + " uses " + used;
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
