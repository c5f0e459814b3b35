// Reading compiled help files through chmlib; every length taken from the file is checked before
// it is trusted.
#include "platform/ChmFile.h"

#include "platform/Cp1251.h"

#include <QFile>

#include <chm_lib.h>

namespace {

// No page or picture of a help file comes near this; a larger length is a damaged file.
constexpr LONGUINT64 kLargestEntry = 64ull * 1024 * 1024;

QByteArray pathBytes(const QString& Name) {
    return (Name.startsWith(u'/') ? Name : u'/' + Name).toUtf8();
}

bool isPage(const QString& Path) {
    return Path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           Path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

int collectFile(chmFile*, chmUnitInfo* ui, void* context) {
    auto* list = static_cast<QStringList*>(context);
    const QString path = QString::fromUtf8(ui->path);
    if (!path.endsWith(u'/')) {
        list->append(path);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

void TChmFile::TClose::operator()(chmFile* h) const {
    chm_close(h);
}

TChmFile::TChmFile(const QString& Path) {
    if (!QFile::exists(Path)) {
        return;
    }
    handle_.reset(chm_open(QFile::encodeName(Path).constData()));
}

TChmFile::~TChmFile() = default;

std::optional<QByteArray> TChmFile::read(const QString& Name) const {
    if (!handle_) {
        return std::nullopt;
    }
    chmUnitInfo ui{};
    if (chm_resolve_object(handle_.get(), pathBytes(Name).constData(), &ui) != CHM_RESOLVE_SUCCESS ||
        ui.length > kLargestEntry) {
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(ui.length), Qt::Uninitialized);
    if (ui.length == 0) {
        return bytes;
    }
    const LONGINT64 got = chm_retrieve_object(
        handle_.get(), &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(ui.length));
    if (got != LONGINT64(ui.length)) {
        return std::nullopt;
    }
    return bytes;
}

bool TChmFile::contains(const QString& Name) const {
    chmUnitInfo ui{};
    return handle_ &&
           chm_resolve_object(handle_.get(), pathBytes(Name).constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QStringList TChmFile::files() const {
    QStringList list;
    if (handle_) {
        chm_enumerate(handle_.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &list);
    }
    return list;
}

std::optional<QString> TChmFile::defaultTopic() const {
    // The system entry: a version, then records of a 16-bit code, a 16-bit length and the data;
    // code 2 holds the default topic as a zero-ended text.
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system) {
        return std::nullopt;
    }
    const QByteArray& s = *system;
    const auto u16 = [&s](qsizetype at) { return int(quint8(s[at])) | (int(quint8(s[at + 1])) << 8); };
    for (qsizetype at = 4; at + 4 <= s.size();) {
        const int code = u16(at);
        const int length = u16(at + 2);
        at += 4;
        if (at + length > s.size()) {
            break;
        }
        if (code == 2 && length > 0) {
            QByteArray topic = s.mid(at, length);
            topic.truncate(topic.indexOf('\0') >= 0 ? topic.indexOf('\0') : topic.size());
            if (!topic.isEmpty()) {
                // Written on Windows, so in its code page when it is not plain text.
                const QString name = Cp1251::decode(topic);
                return name.startsWith(u'/') ? name : u'/' + name;
            }
        }
        at += length;
    }
    return std::nullopt;
}

QString TChmFile::startPage() const {
    if (!handle_) {
        return {};
    }
    if (const std::optional<QString> topic = defaultTopic(); topic && contains(*topic)) {
        return *topic;
    }
    for (const char* name : {"/index.htm", "/index.html", "/default.htm", "/default.html"}) {
        if (contains(QLatin1String(name))) {
            return QLatin1String(name);
        }
    }
    for (const QString& path : files()) {
        if (isPage(path)) {
            return path;
        }
    }
    return {};
}

bool TChmFile::isCompiledHelp(QByteArrayView Head) {
    return Head.startsWith("ITSF");
}
