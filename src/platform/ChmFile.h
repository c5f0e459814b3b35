// A compiled help file (.chm) opened for reading through chmlib: its pages, pictures and style
// sheets by their path inside the file, and the page it opens with. A damaged file is refused
// before chmlib sees it, and every read is bounded in bytes and time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct chmFile;

class TChmFile {
public:
    // No page or picture of a help file comes near this; a larger entry is not read.
    static constexpr qint64 kLargestEntry = 16 * 1024 * 1024;
    // A read that takes longer is given up: the caller waits on it.
    static constexpr int kReadMilliseconds = 1000;

    // Opens the file; isOpen() says whether it is a compiled help file chmlib can read.
    explicit TChmFile(const QString& Path);
    ~TChmFile();
    TChmFile(const TChmFile&) = delete;
    TChmFile& operator=(const TChmFile&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Whether the file is a compiled help file whose directory is damaged; problem() says how.
    bool isDamaged() const { return !problem_.isEmpty(); }
    const QString& problem() const { return problem_; }
    // The bytes of the entry at `Name` ("/index.html"; names ignore case); nullopt when there is
    // no such entry or it cannot be read whole.
    std::optional<QByteArray> read(const QString& Name) const;
    bool contains(const QString& Name) const;
    // The paths of the ordinary files inside, in the file's own order (at most the directory
    // check's count of entries).
    QStringList files() const;
    // The page the file opens with: the default topic its system entry names, else a page named
    // index or default, else its first page; empty when it holds no page.
    QString startPage() const;

    // Whether the bytes begin as a compiled help file does.
    static bool isCompiledHelp(QByteArrayView Head);

private:
    struct TClose {
        void operator()(chmFile* h) const;
    };
    std::optional<QString> defaultTopic() const;

    bool damaged(const QString& Problem);

    std::unique_ptr<chmFile, TClose> handle_;
    QString problem_;
    // Compressed entries are read only inside this length of the compressed section.
    quint64 compressedReadable_ = 0;
};
