// The map component must not know the application, the catalogue or the map handlers; and its
// core, as its target lists it, draws without a window: no file of it includes a widget header.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The files of the core target, relative to src/map.
QStringList coreFiles() {
    QStringList files = readAll(QStringLiteral(QUELTO_MAP_CORE_SOURCES)).split(u'\n', Qt::SkipEmptyParts);
    for (QString& f : files) {
        f = f.trimmed();
    }
    return files;
}

// Header names of the Qt modules built on Widgets that are not also headers of Core or Gui (a few
// Gui classes are still reachable under their old Widgets name).
QSet<QString> widgetHeaders() {
    const QDir root(QStringLiteral(QUELTO_QT_INCLUDE_DIR));
    QSet<QString> widgets;
    for (const char* module : {"QtWidgets", "QtPrintSupport", "QtOpenGLWidgets", "QtSvgWidgets"}) {
        for (const QString& name : QDir(root.filePath(QLatin1String(module))).entryList(QDir::Files)) {
            widgets.insert(name);
            widgets.insert(QLatin1String(module) + u'/' + name);
        }
        widgets.insert(QLatin1String(module));
    }
    for (const char* module : {"QtCore", "QtGui"}) {
        for (const QString& name : QDir(root.filePath(QLatin1String(module))).entryList(QDir::Files)) {
            widgets.remove(name);
        }
    }
    return widgets;
}

} // namespace

TEST(MapDependencies, NoIncludeLeavesTheMapAndPlatform) {
    const QRegularExpression include(QStringLiteral(R"(#\s*include\s*["<](app|catalog|mapui)/)"));
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src/map"), {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(include.match(QString::fromUtf8(file.readAll())).hasMatch()) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 10);
}

TEST(MapDependencies, TheCoreIncludesNoWidgetHeaderAndNoMapFileOutsideIt) {
    const QStringList files = coreFiles();
    ASSERT_GT(files.size(), 40);
    ASSERT_TRUE(files.contains(QStringLiteral("MapRenderer.h")));
    ASSERT_FALSE(files.contains(QStringLiteral("Plentor.h")));
    const QSet<QString> widgets = widgetHeaders();
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget")));
    ASSERT_TRUE(widgets.contains(QStringLiteral("QMessageBox")));
    ASSERT_FALSE(widgets.contains(QStringLiteral("QCursor")));
    const QSet<QString> core(files.begin(), files.end());
    const QRegularExpression include(QStringLiteral(R"(#\s*include\s*[<"]([^>"]+)[>"])"));
    for (const QString& name : files) {
        const QString text = readAll(QStringLiteral(QUELTO_SOURCE_DIR "/src/map/") + name);
        ASSERT_FALSE(text.isEmpty()) << name.toStdString();
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString header = m.next().captured(1);
            EXPECT_FALSE(widgets.contains(header))
                << name.toStdString() << " includes " << header.toStdString();
            // A map header outside the core would bring the window's headers along.
            if (header.startsWith(QStringLiteral("map/"))) {
                EXPECT_TRUE(core.contains(header.mid(4)))
                    << name.toStdString() << " includes " << header.toStdString();
            }
        }
    }
}
