/*
 * Supplies the journal dialog's dataset, search field and results to the base dialog, and copies
 * the chosen row's name and ISSN into SelectedJournal.
 */
#include "shell/core/pickers/seljourn.h"

namespace kolvik {

JournalChoice SelectedJournal;
TfmSelectJournal* fmSelectJournal = nullptr;

namespace {
// The two flags turn on the text search and Insert New.
const PickDialogTraits traits{"fmSelectJournal", PickStr::JournalCaption, "dsJournal", true, true};
}

TfmSelectJournal::TfmSelectJournal(QWidget* parent) : TfmPickDialog(traits, parent)
{
    fmSelectJournal = this;
}

TfmSelectJournal::~TfmSelectJournal()
{
    if (fmSelectJournal == this)
        fmSelectJournal = nullptr;
}

// The whole struct is replaced, so no ISSN of an earlier choice remains.
void TfmSelectJournal::StoreSelection()
{
    const vandra::data::Dataset& journals = pickDataset();
    const vandra::data::Field* issn = journals.FieldByName(QStringLiteral("ISSN"));
    SelectedJournal = {journals.FieldByName(QStringLiteral("JOURNAL"))->AsString(),
                       issn->IsNull() ? QString() : issn->AsString()};
}

} // namespace kolvik
