// The map component must not know the application, the catalogue or the map handlers.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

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
