// The layers as docs/architecture.md tables them: no source of a layer includes a layer its
// row does not name, and no layer compiles a source of another layer's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Folder name to the layers it may use, itself included.
QMap<QString, QSet<QString>> allowedLayers() {
    QMap<QString, QSet<QString>> allowed;
    QStringList above;
    static const QRegularExpression row(R"(^\| (\w+) \| `src/(\w+)` \|.*\| ([^|]*) \|$)");
    for (const QString& line : read(TAVRO_SOURCE_DIR "/docs/architecture.md").split(u'\n')) {
        const auto m = row.match(line.trimmed());
        if (!m.hasMatch()) continue;
        const QString layer = m.captured(2);
        QString uses = m.captured(3);
        uses = uses.left(uses.indexOf(u'(') < 0 ? uses.size() : uses.indexOf(u'('));
        QSet<QString> names{layer};
        if (uses.contains(QLatin1String("all of the above")))
            for (const QString& a : above) names << a;
        for (const QString& word : uses.split(u',')) names << word.trimmed();
        allowed[layer] = names;
        above << layer;
    }
    return allowed;
}

TEST(Layers, NoLayerReachesALayerItsRowDoesNotName) {
    const QMap<QString, QSet<QString>> allowed = allowedLayers();
    ASSERT_GE(allowed.size(), 9) << "the layer table of docs/architecture.md was not read";
    const QSet<QString> layers(allowed.keyBegin(), allowed.keyEnd());
    static const QRegularExpression include(R"re(^\s*#\s*include\s+"(?:\.\./)*(\w+)/)re",
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression foreignSource(R"(\.\./(\w+)/\S+\.cpp)");
    QStringList faults;
    QDirIterator it(TAVRO_SOURCE_DIR "/src", {"*.h", "*.cpp", "CMakeLists.txt"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(TAVRO_SOURCE_DIR "/src").relativeFilePath(path);
        const QString layer = rel.section(u'/', 0, 0);
        if (!allowed.contains(layer)) {
            faults << rel + ": folder without a row in the layer table";
            continue;
        }
        ++files;
        const QString text = read(path);
        const QRegularExpression& pattern =
            rel.endsWith("CMakeLists.txt") ? foreignSource : include;
        for (auto m = pattern.globalMatch(text); m.hasNext();) {
            const QString used = m.next().captured(1);
            if (layers.contains(used) && !allowed[layer].contains(used))
                faults << rel + " uses " + used;
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
