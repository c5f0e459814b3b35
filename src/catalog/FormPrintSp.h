// The print dialog of firm lists ("Печать списка фирм"): which list is printed, the catalogue's or
// the favourites', and which parts of each firm's entry; it collects the list's firms and opens
// the report's preview.
#pragma once

#include "catalog/FirmReport.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TCatalogHost;
class TFirmLists;
class TFormPrewiev;
class TFormQuickReport;
class TLangMessages;
class TModuleSession;

class TFormPrintSp : public QDialog {
    Q_OBJECT
public:
    // A window of its own, centred on `owner` when shown; the report and the preview are its own
    // windows.
    TFormPrintSp(QWidget* owner, TCatalogHost& host, const TModuleSession& session, TFirmLists& lists,
                 const QString& site);
    ~TFormPrintSp() override;

    QGroupBox* RadioGroup_vkl = nullptr;
    QRadioButton* RadioCatalog = nullptr;    // item 0, "Каталог"
    QRadioButton* RadioFavourites = nullptr; // item 1, "Избранное"
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* Check_NameFirm = nullptr;
    QCheckBox* Check_AdresFirm = nullptr;
    QCheckBox* Check_VidFirm = nullptr;
    QCheckBox* Check_TelFax = nullptr;
    QCheckBox* Check_emailhttp = nullptr;
    QCheckBox* Check_Dopoln = nullptr;
    QCheckBox* Check_Dop = nullptr;
    QCheckBox* CheckBox_MyOpis = nullptr;
    QCheckBox* RzCheckBox1 = nullptr; // hidden, and does nothing
    QPushButton* Button_Otchet = nullptr;
    QPushButton* Button_Close = nullptr;

    TFormQuickReport& report() const { return *report_; }
    TFormPrewiev& preview() const { return *preview_; }

    // The list printed: 0 the catalogue, 1 the favourites.
    int listChoice() const;
    void setListChoice(int Choice);
    TReportOptions options() const;
    // Shows the dialog modally with that list chosen, centred on its window.
    void ShowModal(int Choice);

    void FormCreate();
    void Button_CloseClick();
    void Button_OtchetClick();

private:
    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    QWidget* owner_;
    TFormQuickReport* report_ = nullptr;
    TFormPrewiev* preview_ = nullptr;
};
