// The web addresses of an installation: the maker's sites, the redirect service of firm links and
// the mail addresses, read from "set.ini" and empty unless it names them.
#pragma once

#include <QString>

struct TSiteSettings {
    QString Site;     // the maker's site: printed headers, "Наш сайт", update and download pages
    QString SiteUa;   // the second country's site: the questionnaire of "Киев"
    QString Redirect; // a firm's web link opens it with "?redir="; empty: the firm's own address
    QString Mail;     // the maker's address in the about box
    QString Feedback; // letters to the developers when a module names no address of its own

    // Section "[sites]", keys "site", "site_ua", "redirect", "mail" and "feedback"; a missing
    // file or key leaves the address empty.
    static TSiteSettings Read(const QString& setIniFile);
};
