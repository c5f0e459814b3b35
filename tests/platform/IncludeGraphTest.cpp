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

// Every include of a project header that reaches above the folder of the including file.
std::vector<TInclude> upwardIncludes(const QString& folder, int& files) {
    const int rank = int(kLayers.indexOf(folder));
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<](\w+)/([^">]+)[">])"),
                                     QRegularExpression::MultilineOption);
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
            const auto m = matches.next();
            const int target = int(kLayers.indexOf(m.captured(1)));
            if (target > rank) {
                found.push_back({QDir(QStringLiteral(QUELTO_SOURCE_DIR)).relativeFilePath(path),
                                 m.captured(1) + u'/' + m.captured(2)});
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

INSTANTIATE_TEST_SUITE_P(Folders, IncludeGraph, testing::ValuesIn(kLayers.begin(), kLayers.end()),
                         [](const testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

} // namespace
