// The source folders depend one way, platform <- map <- catalog <- mapui <- app: no file includes
// a header of a folder above its own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QStringList kLayers = {QStringLiteral("platform"), QStringLiteral("map"), QStringLiteral("catalog"),
                             QStringLiteral("mapui"), QStringLiteral("app")};

struct TInclude {
    QString File;
    QString Header;
};

// Every include of a project header that reaches above the folder of the including file, and
// every include that climbs with "../", which would pass a layer check by its spelling alone.
std::vector<TInclude> upwardIncludes(const QString& folder, int& files) {
    const int rank = int(kLayers.indexOf(folder));
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"),
                                     QRegularExpression::MultilineOption);
    const QDir source(QStringLiteral(QUELTO_SOURCE_DIR));
    std::vector<TInclude> found;
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src/") + folder, {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found.push_back({path, QStringLiteral("(unreadable)")});
            continue;
        }
        ++files;
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            const bool climbs =
                header.startsWith(QStringLiteral("../")) || header.contains(QStringLiteral("/../"));
            const int target = int(kLayers.indexOf(header.section(u'/', 0, 0)));
            if (climbs || target > rank) {
                found.push_back({source.relativeFilePath(path), header});
            }
        }
    }
    return found;
}

class IncludeGraph : public testing::TestWithParam<QString> {};

TEST_P(IncludeGraph, NoFileIncludesAFolderAboveItsOwn) {
    int files = 0;
    for (const TInclude& i : upwardIncludes(GetParam(), files)) {
        ADD_FAILURE() << i.File.toStdString() << " includes " << i.Header.toStdString();
    }
    EXPECT_GT(files, 5) << "no sources found under src/" << GetParam().toStdString();
}

// The tests, tools and benchmarks name project headers from an include folder too: a climbing
// include there would reach a header no build file says the target uses.
TEST(IncludeGraph, NoIncludeClimbsOutOfItsFolder) {
    const QRegularExpression climbing(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]*\.\./[^">]*)[">])"),
                                      QRegularExpression::MultilineOption);
    const QDir source(QStringLiteral(QUELTO_SOURCE_DIR));
    int files = 0;
    for (const QString& folder :
         {QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("tools"), QStringLiteral("bench")}) {
        QDirIterator it(source.filePath(folder), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            auto matches = climbing.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                ADD_FAILURE() << source.relativeFilePath(file.fileName()).toStdString() << " includes "
                              << matches.next().captured(1).toStdString();
            }
        }
    }
    EXPECT_GT(files, 100);
}

INSTANTIATE_TEST_SUITE_P(Folders, IncludeGraph, testing::ValuesIn(kLayers.begin(), kLayers.end()),
                         [](const testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

} // namespace
