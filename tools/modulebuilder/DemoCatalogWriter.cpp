// Filling a catalogue database: one prepared INSERT per table, all rows in one transaction.
// Empty texts and pictures are stored as NULL, yes/no as 0 and 1, dates as ISO text.
#include "DemoCatalogWriter.h"

#include "catalog/ModuleSchema.h"
#include "platform/SqlConnection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <initializer_list>

namespace Demo {

namespace {

// Empty text becomes a null QVariant, so the column gets NULL rather than an empty string, for
// example an absent e-mail or office.
QVariant text(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}
// An empty byte array gives NULL in the same way, so a firm or network with no banner or page
// stores no blob at all.
QVariant blob(const QByteArray& b) {
    return b.isEmpty() ? QVariant() : QVariant(b);
}
// Stored as the integer 1 or 0, not as a boolean value.
QVariant flag(bool b) {
    return b ? 1 : 0;
}
// The time part is always written as midnight, so a day is stored as the day's text followed by "
// 00:00:00".
QVariant date(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}
// Seconds are kept and milliseconds are dropped by the format.
QVariant dateTime(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One prepared INSERT for one table, with its columns fixed at construction. The error string is
// held by reference and shared by every Rows of a call, so each failure writes "table: message"
// into it and a later failure replaces an earlier one. After the first failed prepare or exec, the
// object goes quiet: add does nothing more and ok() stays false.
class Rows {
public:
    // Column names are double-quoted because some contain characters that plain SQL names may not,
    // such as "E-mail". The table name is left unquoted. For columns {a,b} on table t the text is
    // INSERT INTO t ("a","b") VALUES (?,?).
    Rows(const QSqlDatabase& db, const QString& table, const QStringList& columns, QString& error)
        : query_(db)
        , error_(error)
        , table_(table) {
        QStringList quoted;
        for (const QString& c : columns) {
            quoted << u'"' + c + u'"';
        }
        // One placeholder for each column, so the values given to add must match the columns in
        // count and order.
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u',');
        ok_ = query_.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, quoted.join(u','), marks));
        if (!ok_) {
            error_ = table + QStringLiteral(": ") + query_.lastError().text();
        }
    }
    bool ok() const { return ok_; }
    // Values are bound by position in the order given, so each call must list them exactly as the
    // column list runs.
    void add(std::initializer_list<QVariant> values) {
        if (!ok_) {
            return;
        }
        int k = 0;
        for (const QVariant& v : values) {
            query_.bindValue(k++, v);
        }
        if (!query_.exec()) {
            ok_ = false;
            error_ = table_ + QStringLiteral(": ") + query_.lastError().text();
        }
    }

private:
    QSqlQuery query_;
    // A reference to the caller's string, which must outlive this object.
    QString& error_;
    QString table_;
    bool ok_ = true;
};

// Splits on commas only and trims nothing, so the list must not contain spaces, or the quoted
// names would include them.
QStringList cols(const char* names) {
    return QString::fromLatin1(names).split(u',');
}

// Writes the firms with their addresses, rubric links, places in rubrics and synonyms. All five
// statements are prepared before any row goes in. Rows are written per firm, so each table's rows
// appear in firm order.
bool firms(const QSqlDatabase& db, const Catalogue& data, QString& error) {
    Rows firm(
        db, QStringLiteral("baseFirm"),
        cols("IDF,Name,DopInfo,Http,E-mail,Start,Chmbool,Vvsp,SpecFirm,Baner,Page,Rukovoditel,Date,Keywords,"
             "MyOpis,prioritet,Alias"),
        error);
    Rows address(db, QStringLiteral("baseAdress"), cols("IDF,Ulica,Dom,Office,Phone,Faks,DopSved"), error);
    Rows fv(db, QStringLiteral("baseFv"), cols("IDF,IDV,Level"), error);
    Rows mesto(db, QStringLiteral("baseMesto"), cols("IDF,IdV,Mesto"), error);
    Rows sin(db, QStringLiteral("baseSin"), cols("IDF,Name"), error);
    // Maps a rubric id to its level, sized Rubrics.size()+1 so that ids from 1 to the rubric count
    // index directly. Each rubric id held by a firm must lie in that range.
    std::vector<int> levels(data.Rubrics.size() + 1, 0);
    for (const Rubric& r : data.Rubrics) {
        levels[size_t(r.Id)] = r.Level;
    }
    for (const Firm& f : data.Firms) {
        // The MyOpis column is always written as NULL, while the name and priority are written
        // even when empty or zero.
        firm.add({f.Id, f.Name, text(f.DopInfo), text(f.Http), text(f.Email), flag(f.Start), flag(f.Chmbool),
                  flag(f.Vvsp), flag(f.SpecFirm), blob(f.Baner), blob(f.Page), text(f.Rukovoditel),
                  dateTime(f.Date), text(f.Keywords), QVariant(), f.Prioritet, text(f.Alias)});
        for (const FirmAddress& a : f.Addresses) {
            address.add({f.Id, a.Ulica, a.Dom, text(a.Office), text(a.Phone), text(a.Faks), text(a.DopSved)});
        }
        for (const int r : f.Rubrics) {
            // The level copied next to the link is the rubric's own tree depth, taken from the
            // table built above.
            fv.add({f.Id, r, levels[size_t(r)]});
        }
        for (const auto& [r, place] : f.Places) {
            mesto.add({f.Id, r, place});
        }
        // Synonyms are the aliases longer than two characters, as the alias rebuild makes them.
        if (f.Alias.size() > 2) {
            sin.add({f.Id, f.Alias});
        }
    }
    // Rows for every table are attempted even after one table fails. The result is true only if
    // all five stayed ok.
    return firm.ok() && address.ok() && fv.ok() && mesto.ok() && sin.ok();
}

// Writes the rubric tree and the place tables (districts, streets, house information, object
// information, metro, postal codes and landmarks). Each table is prepared just before its rows.
bool rubricsAndPlaces(const QSqlDatabase& db, const Catalogue& data, QString& error) {
    Rows v(db, QStringLiteral("baseV"), cols("IDV,Vid,Parent,Level"), error);
    for (const Rubric& r : data.Rubrics) {
        v.add({r.Id, r.Name, r.Parent, r.Level});
    }
    Rows district(db, QStringLiteral("baseDistrict"), cols("id,Name"), error);
    for (const IdText& d : data.Districts) {
        district.add({d.Id, d.Text});
    }
    Rows ulica(db, QStringLiteral("baseUlica"), cols("Ulica"), error);
    for (const QString& s : data.Streets) {
        ulica.add({s});
    }
    Rows dom(db, QStringLiteral("baseDom"), cols("ID,Info"), error);
    for (const IdText& d : data.HouseInfo) {
        dom.add({d.Id, d.Text});
    }
    Rows info(db, QStringLiteral("baseInfo"), cols("Id,Title,Text"), error);
    for (const Catalogue::Info& i : data.ObjectInfo) {
        info.add({i.Id, i.Title, i.Text});
    }
    Rows metro(db, QStringLiteral("metro"), cols("IDO,Name_Metro"), error);
    for (const IdText& m : data.Metro) {
        metro.add({m.Id, m.Text});
    }
    Rows ind(db, QStringLiteral("Ind"), cols("street,house,ind"), error);
    for (const Postcode& p : data.Postcodes) {
        ind.add({p.Street, p.House, p.Code});
    }
    // The landmark's text goes into Name and its id into IDMap, the reverse of the order in which
    // IdText holds them.
    Rows stolb(db, QStringLiteral("baseStolb"), cols("Name,IDMap"), error);
    for (const IdText& s : data.Landmarks) {
        stolb.add({s.Text, s.Id});
    }
    return v.ok() && district.ok() && ulica.ok() && dom.ok() && info.ok() && metro.ok() && ind.ok() &&
           stolb.ok();
}

// Writes the networks with their houses and providers, and logo links. For a city it also writes
// court links and the new-building marker; for a region, the train marker. Both also get the
// advertising firms and sites and the linked firms and addresses. The tables prepared here for
// `region` must be the ones writeCatalogue leaves in the schema, since preparing an omitted table
// fails.
bool networksAndLinks(const QSqlDatabase& db, const Catalogue& data, bool region, QString& error) {
    Rows seti(db, QStringLiteral("baseFSeti"),
              cols("IDF,Name,Mesto,Ulica,Dom,Office,Phone,Faks,E-mail,Http,DopInfo,Color,Page,Baner"), error);
    Rows adrSeti(db, QStringLiteral("baseAdrSeti"), cols("IDF,IDD"), error);
    Rows setiDom(db, QStringLiteral("baseSetiDom"), cols("IDF,IDFa,place"), error);
    for (const Network& n : data.Networks) {
        seti.add({n.Id, n.Name, n.Mesto, n.Office.Ulica, n.Office.Dom, text(n.Office.Office),
                  text(n.Office.Phone), text(n.Office.Faks), text(n.Email), text(n.Http), text(n.DopInfo),
                  n.Color, blob(n.Page), blob(n.Baner)});
        for (const std::int32_t h : n.Houses) {
            adrSeti.add({n.Id, h});
        }
        for (const auto& [firm, place] : n.Providers) {
            setiDom.add({n.Id, firm, place});
        }
    }
    Rows logo(db, QStringLiteral("baseLogo"), cols("IDLogo,IDF"), error);
    for (const auto& [object, firm] : data.Logos) {
        logo.add({object, firm});
    }
    bool ok = seti.ok() && adrSeti.ok() && setiDom.ok() && logo.ok();
    if (!region) {
        Rows sud(db, QStringLiteral("baseSud"), cols("IDF,IDO"), error);
        for (const auto& [firm, object] : data.Courts) {
            sud.add({firm, object});
        }
        Rows novostroy(db, QStringLiteral("baseNovostroy"), cols("ID"), error);
        // The table only marks presence: it gets a single row with ID 1 when NewBuildingsTable is
        // set, and stays empty otherwise.
        if (data.NewBuildingsTable) {
            novostroy.add({1});
        }
        ok = ok && sud.ok() && novostroy.ok();
    } else {
        Rows train(db, QStringLiteral("baseTrain"), cols("ID"), error);
        // As with the new-building marker, one row with ID 1 only when TrainTable is set.
        if (data.TrainTable) {
            train.add({1});
        }
        ok = ok && train.ok();
    }
    Rows nrFirms(db, QStringLiteral("baseNR_firms"), cols("IDF"), error);
    for (const int f : data.AdFirms) {
        nrFirms.add({f});
    }
    Rows nrObj(db, QStringLiteral("baseNR_obj"), cols("idf,mapid"), error);
    for (const auto& [firm, object] : data.AdSites) {
        nrObj.add({firm, object});
    }
    Rows tgFirm(db, QStringLiteral("baseTGFirm"), cols("IDF,LinkIdf"), error);
    for (const auto& [a, b] : data.LinkedFirms) {
        tgFirm.add({a, b});
    }
    Rows tgAdr(db, QStringLiteral("baseTGAdr"), cols("IDF,Ulica,Dom"), error);
    for (const FirmAddress& a : data.LinkedAddresses) {
        // The address's House field is what fills the IDF column here.
        tgAdr.add({a.House, a.Ulica, a.Dom});
    }
    return ok && nrFirms.ok() && nrObj.ok() && tgFirm.ok() && tgAdr.ok();
}

// Writes stops, city routes and their stop order, settlements, stations, bus runs with their
// stops, and trains with their stops and times.
bool transport(const QSqlDatabase& db, const Catalogue& data, QString& error) {
    Rows ostan(db, QStringLiteral("baseOstan"), cols("ID,NameOst"), error);
    for (const IdText& s : data.Stops) {
        ostan.add({s.Id, s.Text});
    }
    Rows marsh(db, QStringLiteral("baseMarsh"), cols("ID,Marshrut,Vid,Naprav,Kol_trans"), error);
    for (const RouteRow& r : data.Routes) {
        marsh.add({r.Id, r.Marshrut, r.Vid, flag(r.Naprav), r.KolTrans});
    }
    // Seq keeps the stored order: the stops of each direction in turn, as the lists walk them.
    Rows mo(db, QStringLiteral("baseMO"), cols("IdMarsh,IdOst,Seq"), error);
    // The counter is never reset between routes. If route A lists 5 stops and route B 3, A gets
    // Seq 1 to 5 and B gets 6 to 8, so order holds only within the whole table.
    int seq = 0;
    for (const auto& [route, stop] : data.RouteStops) {
        mo.add({route, stop, ++seq});
    }
    Rows np(db, QStringLiteral("baseNP"), cols("IDNP,NameNP"), error);
    for (const IdText& s : data.Settlements) {
        np.add({s.Id, s.Text});
    }
    Rows npp(db, QStringLiteral("baseNPP"), cols("IDNP,NameNP"), error);
    for (const IdText& s : data.Stations) {
        npp.add({s.Id, s.Text});
    }
    Rows mmarsh(db, QStringLiteral("baseMMarsh"), cols("IDM,Nomer,PunktOtpr,PunktNazn,DniNed,Otpr,Prib"),
                error);
    Rows mmnp(db, QStringLiteral("baseMMNP"), cols("IDM,IDNP,Mesto"), error);
    for (const BusRun& run : data.BusRuns) {
        mmarsh.add({run.Id, run.Nomer, run.From, run.To, run.Days, run.Departure, run.Arrival});
        // Mesto counts from 1 within each run, so a run with stops {s, t} stores places 1 and 2.
        for (size_t k = 0; k < run.Stops.size(); ++k) {
            mmnp.add({run.Id, run.Stops[k], int(k) + 1});
        }
    }
    Rows poezd(db, QStringLiteral("basePoezd"), cols("IDP,Nomer,PunktOtpr,PunktNazn,Otpr,DniNed"), error);
    Rows pnpp(db, QStringLiteral("basePNPP"), cols("IDP,IDNP,Mesto,Time"), error);
    for (const TrainRun& run : data.TrainRuns) {
        poezd.add({run.Id, run.Nomer, run.From, run.To, run.Departure, run.Days});
        for (size_t k = 0; k < run.Stops.size(); ++k) {
            // Each train stop is a pair of a settlement id and its time, with the place numbered
            // from 1 per train.
            pnpp.add({run.Id, run.Stops[k].first, int(k) + 1, run.Stops[k].second});
        }
    }
    return ostan.ok() && marsh.ok() && mo.ok() && np.ok() && npp.ok() && mmarsh.ok() && mmnp.ok() &&
           poezd.ok() && pnpp.ok();
}

// Writes the start, main, rotating and notebook banners as pictures, and the tips. A picture with
// empty bytes is stored as NULL.
bool pictures(const QSqlDatabase& db, const Catalogue& data, QString& error) {
    Rows mb(db, QStringLiteral("baseMb"), cols("ID,Pict,Page"), error);
    for (const IdPicture& p : data.StartBanners) {
        mb.add({p.Id, blob(p.Picture), blob(p.Page)});
    }
    Rows pb(db, QStringLiteral("basePb"), cols("IDF,Gif"), error);
    for (const IdPicture& p : data.MainBanners) {
        pb.add({p.Id, blob(p.Picture)});
    }
    Rows gif(db, QStringLiteral("baseGif"), cols("ID,Gif"), error);
    for (const IdPicture& p : data.BannerGifs) {
        gif.add({p.Id, blob(p.Picture)});
    }
    Rows bnGif(db, QStringLiteral("baseBNGif"), cols("ID,Gif"), error);
    for (const IdPicture& p : data.NotebookGifs) {
        bnGif.add({p.Id, blob(p.Picture)});
    }
    Rows tips(db, QStringLiteral("basePodskaz"), cols("ID,Title,Text"), error);
    // Tips and TipTexts are parallel, so TipTexts needs at least as many entries as Tips. The k-th
    // text joins the k-th id and title.
    for (size_t k = 0; k < data.Tips.size(); ++k) {
        tips.add({data.Tips[k].first, data.Tips[k].second, data.TipTexts[qsizetype(k)]});
    }
    return mb.ok() && pb.ok() && gif.ok() && bnGif.ok() && tips.ok();
}

// Writes the notebook: theatres, performances, events, holidays and name days. Seminars are
// written only for a city, matching the table that writeCatalogue leaves out for a region.
bool notebook(const QSqlDatabase& db, const Catalogue& data, bool region, QString& error) {
    Rows theatres(db, QStringLiteral("AfishaTheatres"), cols("ID,Name"), error);
    for (const IdText& t : data.Theatres) {
        theatres.add({t.Id, t.Text});
    }
    Rows predst(db, QStringLiteral("AfishaPredst"), cols("thid,name,note,date,time"), error);
    for (const Performance& p : data.Performances) {
        predst.add(
            {p.Theatre, p.Name, text(p.Note), date(p.Date), p.Time.toString(QStringLiteral("HH:mm:ss"))});
    }
    Rows merop(db, QStringLiteral("AfishaMerop"), cols("name,datein,dateout,place,about,contact"), error);
    for (const Event& e : data.Events) {
        merop.add({e.Name, date(e.DateIn), date(e.DateOut), e.Place, e.About, e.Contact});
    }
    Rows holy(db, QStringLiteral("AfishaHolydays"), cols("date,name"), error);
    for (const DatedText& h : data.Holidays) {
        holy.add({date(h.Date), h.Text});
    }
    Rows imen(db, QStringLiteral("AfishaImen"), cols("date,imen"), error);
    for (const DatedText& n : data.NameDays) {
        imen.add({date(n.Date), n.Text});
    }
    bool ok = theatres.ok() && predst.ok() && merop.ok() && holy.ok() && imen.ok();
    if (!region) {
        Rows seminars(db, QStringLiteral("AfishaSeminars"), cols("name,place,About"), error);
        for (const Seminar& s : data.Seminars) {
            seminars.add({s.Name, s.Place, s.About});
        }
        ok = ok && seminars.ok();
    }
    return ok;
}

} // namespace

// The omit list and the region branches in networksAndLinks and notebook must agree: a region
// drops baseSud, baseNovostroy and AfishaSeminars, and a city drops baseTrain. The schema is
// created first and outside the transaction, so after a failed fill the file stays with empty
// tables.
bool writeCatalogue(const Catalogue& data, bool region, const QString& path, QString& error) {
    const QStringList omit = region ? QStringList{QStringLiteral("baseSud"), QStringLiteral("baseNovostroy"),
                                                  QStringLiteral("AfishaSeminars")}
                                    : QStringList{QStringLiteral("baseTrain")};
    if (!ModuleSchema::CreateDatabase(path, ModuleSchema::CatalogueDdl(), omit, error)) {
        return false;
    }
    SqlConnection connection;
    // For a file at p the string is "Data Source=p;".
    connection.setConnectionString(QStringLiteral("Data Source=") + path + u';');
    if (!connection.open()) {
        error = connection.errorString();
        return false;
    }
    QSqlDatabase db = connection.database();
    // Every insert of every table runs in this one transaction, so either all rows land or none
    // do.
    db.transaction();
    // && stops at the first group that returns false, so the later groups never run and the error
    // holds the first failing group's message.
    const bool ok = firms(db, data, error) && rubricsAndPlaces(db, data, error) &&
                    networksAndLinks(db, data, region, error) && transport(db, data, error) &&
                    pictures(db, data, error) && notebook(db, data, region, error);
    if (!ok) {
        // Undoes only the inserted rows. The tables made by CreateDatabase stay in the file.
        db.rollback();
        return false;
    }
    // A failed commit reports the database's own error, since no Rows recorded one.
    if (!db.commit()) {
        error = db.lastError().text();
        return false;
    }
    return true;
}

// Creates the user database from its DDL with no tables omitted and puts no rows in it.
bool writeUserDatabase(const QString& path, QString& error) {
    return ModuleSchema::CreateDatabase(path, ModuleSchema::UserDdl(), {}, error);
}

} // namespace Demo
