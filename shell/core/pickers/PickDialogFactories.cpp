/*
 * Binds seven PickDialog keys to functions that build the matching dialog. Installing creates no
 * dialog, so the data module that the dialogs' constructors need has to exist only when a factory
 * is called.
 */
#include "shell/core/pickers/PickDialogFactories.h"

#include "shell/core/EditorWindows.h"
#include "shell/core/pickers/dpqueries.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selnews.h"
#include "shell/core/pickers/selnts.h"
#include "shell/core/pickers/selref.h"
#include "shell/core/pickers/selsvol.h"

namespace kolvik {

namespace {

template <typename T>
FormFactory factory()
{
    // The result is owned by whoever calls the factory; T is built with its default parent, so T
    // needs a constructor that can be called without arguments.
    return [] { return std::make_unique<T>(); };
}

} // namespace

void installPickDialogs()
{
    setPickDialogFactory(PickDialog::SelectBySQL, factory<TfmSelectBySQL>());
    setPickDialogFactory(PickDialog::SelectRef, factory<TfmSelectRef>());
    setPickDialogFactory(PickDialog::SelNTS, factory<TfmSelNTS>());
    setPickDialogFactory(PickDialog::DPQueries, factory<TfmDPQueries>());
    setPickDialogFactory(PickDialog::SelectJournal, factory<TfmSelectJournal>());
    setPickDialogFactory(PickDialog::SelectNewsname, factory<TfmSelectNewsname>());
    setPickDialogFactory(PickDialog::SelectSvol, factory<TfmSelectSvol>());
}

} // namespace kolvik
