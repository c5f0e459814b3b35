// Reading compiled help files through chmlib; the directory is checked before chmlib opens the
// file, and every length taken from the file is checked before it is trusted.
#include "platform/ChmFile.h"

#include "platform/ChmCheck.h"
#include "platform/Cp1251.h"

#include <QElapsedTimer>
#include <QFile>

#include <chm_lib.h>

#include <algorithm>

namespace {

// Reads go in pieces of this size, so that a slow one is given up in time.
constexpr LONGINT64 kReadPiece = 256 * 1024;

const char* const kResetTable = "::DataSpace/Storage/MSCompressed/Transform/"
                                "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
const char* const kContent = "::DataSpace/Storage/MSCompressed/Content";
const char* const kControlData = "::DataSpace/Storage/MSCompressed/ControlData";

struct TListing {
    QStringList Paths;
    int Left = ChmCheck::kMostEntries;
};

QByteArray pathBytes(const QString& Name) {
    return (Name.startsWith(u'/') ? Name : u'/' + Name).toUtf8();
}

bool isPage(const QString& Path) {
    return Path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           Path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

int collectFile(chmFile*, chmUnitInfo* ui, void* context) {
    auto* list = static_cast<TListing*>(context);
    if (--list->Left < 0) {
        return CHM_ENUMERATOR_SUCCESS;
    }
    const QString path = QString::fromUtf8(ui->path);
    if (!path.endsWith(u'/')) {
        list->Paths.append(path);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

// The whole of a stored (not compressed) object inside a file of FileSize bytes.
std::optional<QByteArray> storedObject(chmFile* h, chmUnitInfo& ui, qint64 FileSize) {
    if (ui.space != CHM_UNCOMPRESSED || ui.length > LONGUINT64(FileSize)) {
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(ui.length), '\0');
    if (ui.length != 0 && chm_retrieve_object(h, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              LONGINT64(ui.length)) != LONGINT64(ui.length)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void TChmFile::TClose::operator()(chmFile* h) const {
    chm_close(h);
}

bool TChmFile::damaged(const QString& Problem) {
    handle_.reset();
    problem_ = Problem;
    return false;
}

TChmFile::TChmFile(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    if (!isCompiledHelp(file.peek(4))) {
        return;
    }
    const ChmCheck::TLayout layout = ChmCheck::directory(file);
    if (!layout.ok()) {
        damaged(layout.Problem);
        return;
    }
    handle_.reset(chm_open(QFile::encodeName(Path).constData()));
    if (!handle_) {
        damaged(QStringLiteral("chmlib does not open it"));
        return;
    }
    // chmlib has read its compression objects; their facts are checked as it will use them.
    chmUnitInfo table{};
    chmUnitInfo content{};
    chmUnitInfo control{};
    const bool found = chm_resolve_object(handle_.get(), kResetTable, &table) == CHM_RESOLVE_SUCCESS &&
                       chm_resolve_object(handle_.get(), kContent, &content) == CHM_RESOLVE_SUCCESS &&
                       chm_resolve_object(handle_.get(), kControlData, &control) == CHM_RESOLVE_SUCCESS &&
                       table.space == CHM_UNCOMPRESSED && content.space == CHM_UNCOMPRESSED &&
                       control.space == CHM_UNCOMPRESSED;
    std::optional<QByteArray> tableBytes;
    std::optional<QByteArray> controlBytes;
    if (found) {
        tableBytes = storedObject(handle_.get(), table, layout.FileSize);
        controlBytes = storedObject(handle_.get(), control, layout.FileSize);
    }
    const ChmCheck::TCompression compression =
        ChmCheck::compression(found && tableBytes && controlBytes, tableBytes.value_or(QByteArray()),
                              controlBytes.value_or(QByteArray()), found ? content.length : 0);
    if (!compression.Problem.isEmpty()) {
        damaged(compression.Problem);
        return;
    }
    compressedReadable_ = compression.Readable;
}

TChmFile::~TChmFile() = default;

std::optional<QByteArray> TChmFile::read(const QString& Name) const {
    if (!handle_) {
        return std::nullopt;
    }
    chmUnitInfo ui{};
    if (chm_resolve_object(handle_.get(), pathBytes(Name).constData(), &ui) != CHM_RESOLVE_SUCCESS ||
        ui.length > LONGUINT64(kLargestEntry)) {
        return std::nullopt;
    }
    // A compressed entry past the blocks of the reset table would make chmlib read a block it
    // has no bounds for.
    if (ui.space != CHM_UNCOMPRESSED &&
        (ui.start > compressedReadable_ || ui.length > compressedReadable_ - ui.start)) {
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(ui.length), Qt::Uninitialized);
    QElapsedTimer clock;
    clock.start();
    for (LONGINT64 at = 0; at < LONGINT64(ui.length); at += kReadPiece) {
        if (clock.hasExpired(kReadMilliseconds)) {
            return std::nullopt;
        }
        const LONGINT64 piece = std::min<LONGINT64>(kReadPiece, LONGINT64(ui.length) - at);
        const LONGINT64 got = chm_retrieve_object(
            handle_.get(), &ui, reinterpret_cast<unsigned char*>(bytes.data()) + at, LONGUINT64(at), piece);
        if (got != piece) {
            return std::nullopt;
        }
    }
    return bytes;
}

bool TChmFile::contains(const QString& Name) const {
    chmUnitInfo ui{};
    return handle_ &&
           chm_resolve_object(handle_.get(), pathBytes(Name).constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QStringList TChmFile::files() const {
    TListing list;
    if (handle_) {
        chm_enumerate(handle_.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &list);
    }
    return list.Paths;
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
