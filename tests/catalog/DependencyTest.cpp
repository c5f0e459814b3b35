// The catalogue must not know the application or the map handlers: those are built on top of it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(CatalogDependencies, NoIncludeReachesTheApplicationOrTheMapHandlers) {
    const QRegularExpression include(QStringLiteral(R"(#\s*include\s*["<](app|mapui)/)"));
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src/catalog"), {"*.h", "*.cpp"}, QDir::Files,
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
