// The browser inside the page window: it shows an HTML file or the pages of a compiled help file,
// follows links between the pages of the same file and loads their pictures and style sheets.
// A page stays inside its module: nothing is loaded from outside its own file or its module's
// pages folder, web addresses and letters go to the user's own programs, and any other link is
// refused.
#pragma once

#include <QTextBrowser>

#include <memory>

class TChmFile;

class TPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPageBrowser(QWidget* parent = nullptr);
    ~TPageBrowser() override;

    // Shows the file's first page; false when the file cannot be read as a page. Besides the
    // file, its pages may use what lies inside PagesFolder (the module's unpacked pages).
    bool openHtml(const QString& File, const QString& PagesFolder = {});
    bool openChm(const QString& File, const QString& PagesFolder = {});
    // Whether the page may load or show the address: a page of the open help file, the open
    // HTML file itself, or a file inside the pages folder.
    bool isInside(const QUrl& Address) const;
    // Whether the last file that could not be opened is a damaged compiled help file.
    bool lastFileDamaged() const { return lastDamaged_; }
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

signals:
    // A link the page window does not follow: neither a page inside nor a web or mail address.
    void linkRefused(const QUrl& Link);

private:
    void followLink(const QUrl& Link);
    void opened(const QString& File, const QString& PagesFolder);

    std::unique_ptr<TChmFile> chm_;
    QString file_;
    QString ownFile_;     // canonical path of the open HTML file; empty for a help file
    QString pagesFolder_; // canonical, with a trailing '/'; empty when there is none
    bool lastDamaged_ = false;
};
