// A compiled help file (.chm) opened for reading through chmlib: its pages, pictures and style
// sheets by their path inside the file, and the page it opens with.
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
    // Opens the file; isOpen() says whether it is a compiled help file chmlib can read.
    explicit TChmFile(const QString& Path);
    ~TChmFile();
    TChmFile(const TChmFile&) = delete;
    TChmFile& operator=(const TChmFile&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // The bytes of the entry at `Name` ("/index.html"; names ignore case); nullopt when there is
    // no such entry or it cannot be read whole.
    std::optional<QByteArray> read(const QString& Name) const;
    bool contains(const QString& Name) const;
    // The paths of the ordinary files inside, in the file's own order.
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

    std::unique_ptr<chmFile, TClose> handle_;
};
