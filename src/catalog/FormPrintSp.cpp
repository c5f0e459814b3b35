// The firm-list print dialog: its controls, and the report it builds and previews.
#include "catalog/FormPrintSp.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/FormPrewiev.h"
#include "catalog/FormQuickReport.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each box starts checked, so by default every optional part of an entry is printed.
QCheckBox* checkBox(QWidget* parent, QLayout* layout, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    layout->addWidget(box);
    return box;
}

} // namespace

// lang_ refers to the session's messages and lives only as long as the session. The report and
// preview are children of this dialog and are deleted with it. The constructor ends with
// FormCreate, which needs every widget already built.
TFormPrintSp::TFormPrintSp(QWidget* owner, TCatalogHost& host, const TModuleSession& session,
                           TFirmLists& lists, const QString& site)
    : host_(host)
    , session_(session)
    , lang_(session.LangMessages)
    , lists_(lists)
    , owner_(owner) {
    setObjectName(QStringLiteral("TFormPrintSp"));
    setModal(true);
    RadioGroup_vkl = new QGroupBox(this);
    RadioGroup_vkl->setObjectName(QStringLiteral("RadioGroup_vkl"));
    auto* radios = new QHBoxLayout(RadioGroup_vkl);
    RadioCatalog = new QRadioButton(RadioGroup_vkl);
    RadioFavourites = new QRadioButton(RadioGroup_vkl);
    radios->addWidget(RadioCatalog);
    radios->addWidget(RadioFavourites);
    // The catalogue is the default choice; ShowModal overrides it through setListChoice.
    RadioCatalog->setChecked(true);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxes = new QVBoxLayout(GroupBox1);
    Check_NameFirm = checkBox(GroupBox1, boxes, "Check_NameFirm");
    Check_AdresFirm = checkBox(GroupBox1, boxes, "Check_AdresFirm");
    Check_VidFirm = checkBox(GroupBox1, boxes, "Check_VidFirm");
    Check_TelFax = checkBox(GroupBox1, boxes, "Check_TelFax");
    Check_emailhttp = checkBox(GroupBox1, boxes, "Check_emailhttp");
    Check_Dopoln = checkBox(GroupBox1, boxes, "Check_Dopoln");
    Check_Dop = checkBox(GroupBox1, boxes, "Check_Dop");
    CheckBox_MyOpis = checkBox(GroupBox1, boxes, "CheckBox_MyOpis");
    RzCheckBox1 = checkBox(GroupBox1, boxes, "RzCheckBox1");
    // Name and address are always printed.
    Check_NameFirm->setEnabled(false);
    Check_AdresFirm->setEnabled(false);
    RzCheckBox1->setVisible(false);

    Button_Otchet = new QPushButton(this);
    Button_Otchet->setObjectName(QStringLiteral("Button_Otchet"));
    Button_Close = new QPushButton(this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_Otchet);
    buttons->addWidget(Button_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup_vkl);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    report_ = new TFormQuickReport(this, site);
    preview_ = new TFormPrewiev(this);
    preview_->ShowMessage = [this](const QString& text) { host_.showMessage(text); };
    // Closing the preview also closes this dialog. Button_CloseClick rejects only while the dialog
    // is visible.
    preview_->OnClose = [this] { Button_CloseClick(); };
    connect(Button_Otchet, &QPushButton::clicked, this, &TFormPrintSp::Button_OtchetClick);
    connect(Button_Close, &QPushButton::clicked, this, &TFormPrintSp::Button_CloseClick);
    FormCreate();
}

TFormPrintSp::~TFormPrintSp() = default;

void TFormPrintSp::FormCreate() {
    setWindowTitle(QStringLiteral("Печать списка фирм"));
    RadioGroup_vkl->setTitle(QStringLiteral("Печать из вкладки:"));
    RadioCatalog->setText(QStringLiteral("Каталог"));
    RadioFavourites->setText(QStringLiteral("Избранное"));
    GroupBox1->setTitle(QStringLiteral("Включать в отчет: "));
    Check_NameFirm->setText(QStringLiteral("Название фирмы"));
    Check_AdresFirm->setText(QStringLiteral("Адрес фирмы"));
    Check_VidFirm->setText(QStringLiteral("Виды деятельности"));
    Check_TelFax->setText(QStringLiteral("Телефон \\ факс"));
    Check_emailhttp->setText(QStringLiteral("e-mail \\ http"));
    Check_Dopoln->setText(QStringLiteral("Примечания"));
    Check_Dopoln->setToolTip(QStringLiteral("Информация о времени работы и других примечаний к адресам"));
    Check_Dop->setText(QStringLiteral("Дополнительная информация"));
    Check_Dop->setToolTip(QStringLiteral("Рекламная информация"));
    CheckBox_MyOpis->setText(QStringLiteral("Собственное описание"));
    CheckBox_MyOpis->setToolTip(QStringLiteral("Рекламная информация"));
    RzCheckBox1->setText(QStringLiteral("Ключевые слова"));
    RzCheckBox1->setToolTip(QStringLiteral("Рекламная информация"));
    Button_Otchet->setText(QStringLiteral("Печать \\ Отчет"));
    Button_Close->setText(QStringLiteral("Закрыть"));
}

// Any state other than favourites checked counts as the catalogue, 0.
int TFormPrintSp::listChoice() const {
    return RadioFavourites->isChecked() ? 1 : 0;
}

// Any value other than 1 selects the catalogue; for example, 2 selects the catalogue.
void TFormPrintSp::setListChoice(int Choice) {
    (Choice == 1 ? RadioFavourites : RadioCatalog)->setChecked(true);
}

TReportOptions TFormPrintSp::options() const {
    TReportOptions o;
    o.VidFirm = Check_VidFirm->isChecked();
    o.TelFax = Check_TelFax->isChecked();
    o.EmailHttp = Check_emailhttp->isChecked();
    o.Dopoln = Check_Dopoln->isChecked();
    o.Dop = Check_Dop->isChecked();
    o.MyOpis = CheckBox_MyOpis->isChecked();
    return o;
}

// adjustSize runs first so rect() has its final size. For an owner frame centred at (500,400) and
// a 200×100 dialog, rect().center() is (99,49), so the dialog moves to (401,351).
void TFormPrintSp::ShowModal(int Choice) {
    setListChoice(Choice);
    if (owner_) {
        adjustSize();
        move(owner_->frameGeometry().center() - rect().center());
    }
    exec();
}

void TFormPrintSp::Button_CloseClick() {
    if (isVisible()) {
        reject();
    }
}

void TFormPrintSp::Button_OtchetClick() {
    const bool catalogue = listChoice() == 0;
    // The table is chosen by the radio buttons at the moment of the press. Its firm ids are copied
    // into a vector.
    const TFirmList& table = catalogue ? *lists_.CatalogTable : *lists_.IzbranTable;
    const std::vector<int> ids = table.firmIds();
    if (ids.empty()) {
        // An empty catalogue shows the language file's "firm_of" text; an empty favourites list
        // shows a fixed Russian message.
        host_.showMessage(catalogue ? lang_.value(u"firm_of")
                                    : QStringLiteral("В списке фирмы отсутствуют. Проверте данные."));
        return;
    }
    TDataModule3* data = session_.Data();
    // Without a data module, the button silently does nothing.
    if (!data) {
        return;
    }
    QString error;
    host_.showWaiting(true);
    // Fills report_->Data in place from the two connections and sets error on failure. The waiting
    // indicator is switched off before ok is checked, so it also ends on failure.
    const bool ok = FirmReport::Collect(data->ADOConnection1, data->QueryZametkaMap.connection(), ids,
                                        report_->Data, error);
    host_.showWaiting(false);
    if (!ok) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать фирмы для печати"), error);
        return;
    }
    // Options are read on each press, so box changes made between two reports apply to the next
    // one.
    report_->Options = options();
    preview_->NoPrintersText = lang_.value(u"no_printers");
    // GridRepPreview discards the cached layout of the previous data before rendering.
    preview_->GridRepPreview(*report_);
}
