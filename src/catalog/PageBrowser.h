// The browser inside the page window: it shows an HTML file or the pages of a compiled help file,
// follows links between the pages of the same file and loads their pictures and style sheets;
// web addresses and letters go to the user's own programs.
#pragma once

#include <QTextBrowser>

#include <memory>

class TChmFile;

class TPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPageBrowser(QWidget* parent = nullptr);
    ~TPageBrowser() override;

    // Shows the file's first page; false when the file cannot be read as a page.
    bool openHtml(const QString& File);
    bool openChm(const QString& File);
    // The file whose pages are shown; empty before the first.
    const QString& file() const { return file_; }

    QVariant loadResource(int Type, const QUrl& Name) override;

    // The scheme of pages inside a compiled help file: "chm:/path/page.htm".
    static constexpr QLatin1StringView kChmScheme{"chm"};
    // A link of a help page in Windows' own spellings ("ms-its:file.chm::/page.htm",
    // "mk:@MSITStore:file.chm::/page.htm") as a page of the open file; other links unchanged.
    static QUrl chmPageUrl(const QUrl& Link);
    // A page's bytes as text: the encoding its meta tag names, else UTF-8 when the bytes are
    // valid UTF-8, else Windows-1251, as pages made on Windows are.
    static QString decodePage(const QByteArray& Bytes);

private:
    void followLink(const QUrl& Link);

    std::unique_ptr<TChmFile> chm_;
    QString file_;
};
