// The map handlers and the transport page must not know the application shell: they reach the
// window only through the host interface of their own folder.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(MapUiDependencies, NoIncludeReachesTheApplication) {
    const QRegularExpression include(QStringLiteral(R"(#\s*include\s*["<]app/)"));
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src/mapui"), {"*.h", "*.cpp"}, QDir::Files,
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
