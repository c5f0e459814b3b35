// The program's own page window: firm, network and banner pages and the help, shown from an HTML
// file or a compiled help file on every desktop. A page that cannot be shown is told to the user.
#pragma once

#include <QWidget>

class TLangMessages;
class TPageBrowser;
class TPageHost;

class TPageWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own even with a parent, kept above the parent's window.
    TPageWindow(TPageHost& Host, const TLangMessages& Lang, QWidget* parent = nullptr);
    ~TPageWindow() override;

    TPageBrowser* TextBrowser_Page = nullptr;

    // Shows the file (a compiled help file by its first bytes, any other as HTML) and brings the
    // window up; false after telling the user when it cannot. Its pages may also use what lies
    // in PagesFolder (the module's unpacked pages); nothing else on the disk.
    bool ShowPage(const QString& File, const QString& PagesFolder = {});
    // Tells the user that the page meant for `File` could not be shown.
    void TellCannotShow(const QString& File);
    // The file shown last; empty before the first.
    QString ShownFile() const;

private:
    // Shown, in front of the window it belongs to, and active.
    void bringUp();

    TPageHost& host_;
    const TLangMessages& lang_;
};
